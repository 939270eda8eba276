// SPDX-License-Identifier: GPL-3.0-or-later
#include "meal_code_window.h"

#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QVBoxLayout>

#include <qrcodegen.hpp>

#include <algorithm>
#include <optional>

namespace {

// The white border every reader needs around a code, in modules.
constexpr int QuietZone = 4;
// The byte capacity of the largest code at the medium correction level: qrcodegen throws past
// it, and a browser's program cannot catch.
constexpr qsizetype MostBytes = 2331;

std::optional<qrcodegen::QrCode> CodeOf(const QString& link)
{
    const QByteArray bytes = link.toUtf8();
    if (bytes.size() > MostBytes)
        return std::nullopt;
    // Medium correction keeps a code read through a projector's blur and a classroom's glare.
    return qrcodegen::QrCode::encodeText(bytes.constData(), qrcodegen::QrCode::Ecc::MEDIUM);
}

// The code with its quiet zone, one pixel a module.
QImage ModulesOf(const qrcodegen::QrCode& code)
{
    const int side = code.getSize() + 2 * QuietZone;
    QImage image(side, side, QImage::Format_Mono);
    image.setColor(0, qRgb(255, 255, 255));
    image.setColor(1, qRgb(0, 0, 0));
    image.fill(0);
    for (int y = 0; y < code.getSize(); ++y)
        for (int x = 0; x < code.getSize(); ++x)
            if (code.getModule(x, y))
                image.setPixel(x + QuietZone, y + QuietZone, 1);
    return image;
}

} // namespace

MealCodeWindow::MealCodeWindow(QWidget* parent, const QString& link)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("MealCode"));
    setWindowTitle(QStringLiteral("Code QR du repas"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    const std::optional<qrcodegen::QrCode> code = CodeOf(link);
    auto* line =
        new QLabel(code ? QStringLiteral("Scannez ce code pour ouvrir le même repas.")
                        : QStringLiteral("Ce repas est trop long pour un code QR : donnez-le "
                                         "plutôt en fichier ou par son lien."),
                   this);
    line->setObjectName(QStringLiteral("MealCodeLine"));
    line->setAlignment(Qt::AlignCenter);
    QFont font = line->font();
    font.setPointSizeF(font.pointSizeF() * 1.5);
    line->setFont(font);
    layout->addWidget(line);
    if (!code)
        return;
    // Whole pixels a module, as many as three quarters of the screen's height take: the larger
    // the modules, the farther back a pupil's camera still reads them.
    const QImage modules = ModulesOf(*code);
    const QScreen* screen = parent != nullptr ? parent->screen() : nullptr;
    const QSize room = screen != nullptr ? screen->availableGeometry().size() : QSize(800, 600);
    const int pixels = std::max(4, std::min(room.width(), room.height()) * 3 / 4 / modules.width());
    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("MealCodePicture"));
    picture->setPixmap(QPixmap::fromImage(
        modules.scaled(modules.size() * pixels, Qt::IgnoreAspectRatio, Qt::FastTransformation)));
    layout->addWidget(picture, 0, Qt::AlignCenter);
}
