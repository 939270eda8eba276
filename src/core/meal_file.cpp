// SPDX-License-Identifier: GPL-3.0-or-later
#include "meal_file.h"

#include "tally.h"

#include <QStringDecoder>
#include <QStringList>

#include <optional>

namespace {

constexpr QLatin1StringView FormatName("Tavelo repas ");
constexpr qsizetype QuotedLength = 60;

MealFileReading Refused(const QString& problem)
{
    return {{}, problem};
}

// A line as a message quotes it: long ones cut, so the message stays readable.
QString Quoted(const QString& line)
{
    return line.size() <= QuotedLength ? line : line.left(QuotedLength) + QStringLiteral("…");
}

// Why the first line is not this version's heading, or nothing when it is.
std::optional<QString> HeadingProblem(const QString& heading)
{
    if (heading == MealFileHeading)
        return std::nullopt;
    if (!heading.startsWith(FormatName))
        return QStringLiteral("ce n'est pas un fichier de repas de Tavelo (sa première ligne "
                              "n'est pas « %1 »)")
            .arg(MealFileHeading);
    return QStringLiteral("ce fichier de repas est de la version « %1 », que cette version de "
                          "Tavelo ne sait pas lire")
        .arg(Quoted(heading.mid(FormatName.size())));
}

} // namespace

QByteArray MealFileBytes(const std::vector<MealRow>& rows)
{
    QString text = MealFileHeading + QLatin1Char('\n');
    for (const MealRow& row : rows)
        text += ListedName(row) + QLatin1Char('\n');
    return text.toUtf8();
}

MealFileReading ReadMealFile(const QByteArray& bytes)
{
    if (bytes.size() > MealFileMaxBytes)
        return Refused(QStringLiteral("le fichier est trop grand pour être un repas (plus de "
                                      "1 Mio)"));
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        return Refused(QStringLiteral("le fichier n'est pas du texte UTF-8"));
    // A text editor may begin the file with a byte-order mark, and end its lines with CR LF.
    if (text.startsWith(QChar::ByteOrderMark))
        text.remove(0, 1);
    if (text.trimmed().isEmpty())
        return Refused(QStringLiteral("le fichier est vide"));
    QStringList lines = text.split(QLatin1Char('\n'));
    if (lines.back().isEmpty())
        lines.removeLast(); // the line feed that ends the last line
    if (lines.size() > MealFileMaxLines)
        return Refused(QStringLiteral("le fichier est trop grand pour être un repas (plus de "
                                      "100 000 lignes)"));
    for (QString& line : lines)
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    if (const std::optional<QString> problem = HeadingProblem(lines.front().trimmed()))
        return Refused(*problem);

    MealFileReading reading;
    for (qsizetype n = 1; n < lines.size(); ++n) {
        const QString line = lines[n].trimmed();
        if (line.isEmpty())
            continue; // a blank line left by hand
        const QString prefix = SubtractedLinePrefix.trimmed();
        const bool subtract = line.startsWith(prefix);
        const std::optional<int> food =
            FoodNamed(subtract ? line.mid(prefix.size()).trimmed() : line);
        if (!food)
            return Refused(QStringLiteral("la ligne %1, « %2 », ne nomme aucun aliment du menu")
                               .arg(QString::number(n + 1), Quoted(line)));
        reading.presses.push_back({*food, subtract});
    }
    return reading;
}
