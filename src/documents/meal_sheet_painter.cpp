// SPDX-License-Identifier: GPL-3.0-or-later
#include "meal_sheet_painter.h"

#include "controls/fonts.h"
#include "controls/vb_colour.h"
#include "core/sheet_pages.h"
#include "layouts/form1_layout.h"
#include "layouts/form2_layout.h"
#include "layouts/layout_row.h"

#include <QFont>
#include <QLocale>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

namespace {

// The drawing works in tenths of a millimetre, so that fonts can be given in whole units that
// the page's transformation scales like everything else.
constexpr double Units = 10.0;

// The margins in millimetres: on A4 paper, 210 wide, 15 stay free on either side.
constexpr double Left = 15.0;
constexpr double Right = 195.0;
constexpr double Width = Right - Left;

// The blocks of the last page, in millimetres from the top, start below SheetPages::LastListBottom
// and end above its footer. Each leaves room for the next: the bars end at 180 and their advice at
// 186, before the equivalents at 191, whose five sentences end at 232, before the needs at 236. A
// taller block means moving those under it.
constexpr double TotalsTop = 134.0;
constexpr double LegendTop = 157.0;
constexpr double BarsTop = 163.0;
constexpr double BarHeight = 7.0;
constexpr double BarGap = 3.0;
constexpr double BarWidth = 150.0;
constexpr double EquivalentsTop = 191.0;
constexpr double NeedsTop = 236.0;
constexpr double CreditsTop = 270.0;

// Left edges of the list's columns: food, portion, kcal, lipids, proteins, carbohydrates.
constexpr std::array<double, 7> Columns{Left, 80.0, 100.0, 122.0, 146.0, 170.0, Right};

// The size is set in pixels, which here are drawing units, so the painter's scale applies to it
// once: 10 points are 3.53 mm, or 35 units. The lower limit of 1 is there because Qt refuses a
// pixel size of 0.
QFont Font(double points, bool bold = false, FontChoice family = FontChoice::Window)
{
    QFont result = MakeFont(family);
    result.setPixelSize(std::max(1, static_cast<int>(std::lround(points * 25.4 / 72.0 * Units))));
    result.setBold(bold);
    return result;
}

QRectF ToUnits(const QRectF& mm)
{
    return {mm.x() * Units, mm.y() * Units, mm.width() * Units, mm.height() * Units};
}

// The rectangle is in millimetres. flags gives the horizontal alignment only; the vertical
// centring and the single line are added here.
void Text(QPainter& painter, const QRectF& mm, const QString& what, int flags = Qt::AlignLeft)
{
    painter.drawText(ToUnits(mm), flags | Qt::AlignVCenter | Qt::TextSingleLine, what);
}

// The colours come from the menu window's layout, so the sheet follows a change made there. The
// segments pass their bar as index; the legend's keys leave the default.
QColor LayoutBackground(const char* name, int index = -1)
{
    return VbColour(LayoutRow(Form1Layout::Labels(), name, index).background);
}

QString MenuCaption(const char* name)
{
    return LayoutCaption(Form1Layout::Labels(), name);
}

// Both layouts use names such as "Label8", but for different texts: a nutrient in MenuCaption, the
// title of the needs here. A name is therefore tied to its helper.
QString EquivalentsCaption(const char* name)
{
    return LayoutCaption(Form2Layout::Labels(), name);
}

void DrawTitle(QPainter& painter, const Meal& meal)
{
    painter.setFont(Font(20, true));
    Text(painter, {Left, 14, Width, 10}, QStringLiteral("Mon repas"));
    painter.setFont(Font(11));
    // The date shares the title's rectangle, at its right end. The locale is fixed, so the month
    // is in French whatever the system's language.
    Text(painter, {Left, 14, Width, 10},
         QLocale(QLocale::French, QLocale::France)
             .toString(meal.date, QStringLiteral("d MMMM yyyy")),
         Qt::AlignRight);
    // Blanks for the pupil to fill in by hand on the handed-in sheet.
    const QChar dots(0x2026);
    Text(painter, {Left, 25, Width, 6},
         QStringLiteral("Nom : %1 Classe : %2").arg(QString(24, dots), QString(12, dots)));
}

// page counts from 1, and pages is the length of the whole list, even when only some of its pages
// are drawn.
void DrawFooter(QPainter& painter, std::size_t page, std::size_t pages)
{
    painter.setFont(Font(9));
    Text(painter, {Left, SheetPages::FooterTop, Width, 5},
         QStringLiteral("Page %1 / %2").arg(page).arg(pages), Qt::AlignHCenter);
}

// Takes at most six cells, since each one needs the edge after it, and Columns ends with the right
// margin. A gap of 1.5 mm stays free on both sides: the portion, between 80 and 100, is written
// from 81.5 to 98.5.
void DrawRow(QPainter& painter, double top, double height, const QStringList& cells)
{
    for (qsizetype c = 0; c < cells.size(); ++c) {
        const auto at = static_cast<std::size_t>(c);
        const QRectF cell(Columns[at] + 1.5, top, Columns[at + 1] - Columns[at] - 3.0, height);
        Text(painter, cell, cells[c], c == 0 ? Qt::AlignLeft : Qt::AlignRight);
    }
}

void DrawList(QPainter& painter, const Meal& meal, const SheetPages::Page& page)
{
    painter.setFont(Font(9.5, true));
    DrawRow(painter, page.headingTop, SheetPages::HeadingHeight, MealColumnHeadings());
    const double top = page.headingTop + SheetPages::HeadingHeight;
    painter.setPen(QPen(Qt::black, 2));
    painter.drawLine(QPointF(Left, top) * Units, QPointF(Right, top) * Units);
    // The lower rule is at the page's fixed bottom, not under the last row, so a short list leaves
    // white space above it.
    painter.drawLine(QPointF(Left, page.bottom) * Units, QPointF(Right, page.bottom) * Units);

    painter.setFont(Font(10));
    for (std::size_t i = 0; i < page.count; ++i) {
        DrawRow(painter, top + static_cast<double>(i) * SheetPages::RowHeight,
                SheetPages::RowHeight, MealRowCells(meal.rows[page.first + i]));
    }
}

void DrawTotals(QPainter& painter, const Meal& meal)
{
    painter.setFont(Font(11, true));
    Text(painter, {Left, TotalsTop, Width, 6}, QStringLiteral("Totaux du repas"));
    const std::array<QString, 5> headings{MenuCaption("Label11"), MenuCaption("Label12"),
                                          MenuCaption("Label8") + QStringLiteral(" (g)"),
                                          MenuCaption("Label9") + QStringLiteral(" (g)"),
                                          MenuCaption("Label10") + QStringLiteral(" (g)")};
    // In the order of the headings above, as the loop pairs the two arrays by index.
    const std::array<QString, 5> values{meal.totals.kcal, meal.totals.kj, meal.totals.lip,
                                        meal.totals.prot, meal.totals.glu};
    // Each box takes a fifth of the width, 36 mm, of which the last 3 are the gap to the next.
    const double box = Width / 5.0;
    for (std::size_t i = 0; i < values.size(); ++i) {
        const double x = Left + static_cast<double>(i) * box;
        painter.setFont(Font(9));
        Text(painter, {x, TotalsTop + 6, box - 3, 5}, headings[i], Qt::AlignHCenter);
        const QRectF value(x, TotalsTop + 11, box - 3, 7);
        painter.setPen(QPen(Qt::black, 2));
        painter.setBrush(Qt::white);
        painter.drawRect(ToUnits(value));
        painter.setFont(Font(10, false, FontChoice::Fixedsys9));
        Text(painter, value, values[i], Qt::AlignHCenter);
    }
}

// The recommended share that a segment's tooltip gives, "14 %".
QString Advised(const char* segment, int bar)
{
    // Takes what follows the first colon. Without a colon indexOf gives -1, the cut starts at 0
    // and the whole tooltip is kept.
    QString tip = QString::fromUtf8(LayoutRow(Form1Layout::Labels(), segment, bar).tooltip);
    return tip.mid(tip.indexOf(QLatin1Char(':')) + 1).trimmed();
}

void DrawBars(QPainter& painter, const Meal& meal)
{
    // The three arrays run in the order of a Bar's segments: lipids, proteins, carbohydrates. The
    // index n stands for the same nutrient in each of them and in SegmentRect.
    const std::array<const char*, 3> segments{"pcLip", "pcProt", "pcGlu"};
    const std::array<const char*, 3> keys{"Label13", "Label14", "Label15"};
    const std::array<const char*, 3> names{"Label8", "Label9", "Label10"};
    painter.setFont(Font(9));
    for (std::size_t n = 0; n < keys.size(); ++n) {
        const double x = Left + static_cast<double>(n) * 45.0;
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(LayoutBackground(keys[n]));
        painter.drawRect(ToUnits({x, LegendTop + 1, 4, 4}));
        Text(painter, {x + 6, LegendTop, 38, 6}, MenuCaption(names[n]));
    }
    const std::array<QString, 2> unitNames{MenuCaption("Label16"), MenuCaption("Label17")};
    for (int k = 0; k < 2; ++k) {
        // The frame is drawn before its segments and whatever they hold, so an empty meal still
        // shows two empty frames.
        const QRectF frame = MealSheet::BarFrameRect(k);
        painter.setPen(QPen(Qt::black, 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(ToUnits(frame));
        Text(painter, {frame.right() + 3, frame.top(), 25, frame.height()},
             unitNames[static_cast<std::size_t>(k)]);
        for (int n = 0; n < 3; ++n) {
            const QRectF segment = MealSheet::SegmentRect(meal, k, n);
            // A nutrient that brings nothing has no width; it gets neither colour nor caption.
            if (segment.isEmpty())
                continue;
            painter.fillRect(ToUnits(segment),
                             LayoutBackground(segments[static_cast<std::size_t>(n)], k));
            // The clip cuts a caption that is wider than its segment, which would otherwise run
            // into the neighbour. Restoring the painter lifts the clip before the next segment is
            // filled.
            painter.save();
            painter.setClipRect(ToUnits(segment));
            painter.setPen(Qt::black);
            Text(painter, segment,
                 meal.bars.bars[static_cast<std::size_t>(k)][static_cast<std::size_t>(n)].caption,
                 Qt::AlignHCenter);
            painter.restore();
        }
    }
    // One millimetre under the second bar: 163 + 14 + 3 + 1 = 181.
    const double below = BarsTop + 2 * BarHeight + BarGap + 1;
    Text(painter, {Left, below, Width, 5},
         QStringLiteral("Parts conseillées (lipides, protides, glucides) : en g. %1, %2, %3 ; "
                        "en KJ %4, %5, %6")
             .arg(Advised("pcLip", 0), Advised("pcProt", 0), Advised("pcGlu", 0),
                  Advised("pcLip", 1), Advised("pcProt", 1), Advised("pcGlu", 1)));
}

// A sentence of the equivalents window with its value boxes filled in: the runs of spaces that
// the boxes cover give way to the values.
QString Sentence(const char* label, const QStringList& values)
{
    // Three spaces or more mark a box, so the single spaces between words do not split the
    // sentence.
    static const QRegularExpression boxes(QStringLiteral("\\s{3,}"));
    const QStringList parts = EquivalentsCaption(label).split(boxes);
    QString result = parts.front();
    // Each gap between two parts takes the next value: "A    h    min" with 7 and 30 becomes "A 7
    // h 30 min". A gap without a value stays blank, and simplified then closes it to one space.
    for (qsizetype i = 1; i < parts.size(); ++i)
        result += QLatin1Char(' ') + values.value(i - 1) + QLatin1Char(' ') + parts[i];
    return result.simplified();
}

void DrawEquivalents(QPainter& painter, const Meal& meal)
{
    // The equivalents are texts already; nothing is calculated here.
    const EquivalentFields& e = meal.equivalents;
    painter.setFont(Font(11, true));
    Text(painter, {Left, EquivalentsTop, Width, 5.5}, EquivalentsCaption("Label10").trimmed());
    Text(painter, {Left, EquivalentsTop + 5.5, Width, 5.5},
         QStringLiteral("%1 %2, soit %3 %4 :")
             .arg(e.kcal, EquivalentsCaption("Label11"), e.kj, EquivalentsCaption("Label12")));
    // The values must stand in the order of the gaps in their caption, hours before minutes.
    const std::array<QString, 5> lines{Sentence("Label4", {e.sleep.hours, e.sleep.minutes}),
                                       Sentence("Label2", {e.walking.hours, e.walking.minutes}),
                                       Sentence("Label7", {e.cycling.hours, e.cycling.minutes}),
                                       Sentence("Label6", {e.teamSport.hours, e.teamSport.minutes}),
                                       Sentence("Label5", {e.floors})};
    painter.setFont(Font(10.5));
    for (std::size_t i = 0; i < lines.size(); ++i)
        Text(painter, {Left + 8, EquivalentsTop + 11 + static_cast<double>(i) * 6, Width - 8, 6},
             lines[i]);
}

// Needs no meal: these captions are the same on every sheet.
void DrawNeeds(QPainter& painter)
{
    painter.setFont(Font(11, true));
    Text(painter, {Left, NeedsTop, Width, 6}, EquivalentsCaption("Label8"));
    painter.setFont(Font(10.5));
    const std::array<const char*, 4> needs{"Label9", "Label13", "Label14", "Label15"};
    for (std::size_t i = 0; i < needs.size(); ++i)
        Text(painter, {Left + 8, NeedsTop + 7 + static_cast<double>(i) * 6, Width - 8, 6},
             EquivalentsCaption(needs[i]));
}

void DrawCredits(QPainter& painter)
{
    painter.setPen(QPen(Qt::black, 1));
    painter.drawLine(QPointF(Left, CreditsTop) * Units, QPointF(Right, CreditsTop) * Units);
    painter.setFont(Font(8.5));
    Text(painter, {Left, CreditsTop + 1, Width, 5}, MenuCaption("Label6"));
    Text(painter, {Left, CreditsTop + 6, Width, 5}, EquivalentsCaption("Label3"));
}

} // namespace

// Bar 0, by mass, starts at 163 mm, and bar 1, by energy, at 173. DrawBars draws this frame and
// SegmentRect fits the segments inside it.
QRectF MealSheet::BarFrameRect(int bar)
{
    return {Left, BarsTop + bar * (BarHeight + BarGap), BarWidth, BarHeight};
}

QRectF MealSheet::SegmentRect(const Meal& meal, int bar, int segment)
{
    if (meal.bars.empty)
        return {};
    // The segments keep the window's proportions: their edges and widths in the window's
    // twips, measured from the lipid segment's fixed edge along the whole length they share.
    const Bar& segments = meal.bars.bars[static_cast<std::size_t>(bar)];
    // The length is the sum of the widths themselves, so the three segments fill the frame to its
    // end whatever width the window's bar has.
    const double length =
        static_cast<double>(segments[0].width) + segments[1].width + segments[2].width;
    // Written as a negation so that a length that is not a number also gives an empty rectangle.
    if (!(length > 0.0))
        return {};
    const Segment& s = segments[static_cast<std::size_t>(segment)];
    // The inset of 0.8 mm keeps the colours off the frame's line and leaves a length of 148.4 mm.
    const QRectF frame = BarFrameRect(bar).adjusted(0.8, 0.8, -0.8, -0.8);
    const double scale = frame.width() / length;
    // With widths of 1000, 1000 and 2000 twips the scale is 148.4 / 4000 = 0.0371: the
    // carbohydrates start at 15.8 + 74.2 = 90 mm and end at 164.2, just inside the frame.
    return {frame.left() + static_cast<double>(s.left - segments[0].left) * scale, frame.top(),
            static_cast<double>(s.width) * scale, frame.height()};
}

// At least 1, as an empty list has a page too.
int MealSheet::PageCount(const Meal& meal)
{
    return static_cast<int>(SheetPages::Split(meal.rows.size()).size());
}

bool MealSheet::Draw(QPagedPaintDevice& device, const Meal& meal)
{
    std::vector<int> all(static_cast<std::size_t>(PageCount(meal)));
    // Page numbers count from 1, as the other Draw expects them.
    std::iota(all.begin(), all.end(), 1);
    return Draw(device, meal, all);
}

// sequence lists the pages in the order they come out, each from 1 to PageCount(meal). A number
// may come twice: 2, 2 draws the second page on two sheets.
bool MealSheet::Draw(QPagedPaintDevice& device, const Meal& meal, const std::vector<int>& sequence)
{
    // Set before the painter begins, so that the first page has this format too.
    device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    // The device paints inside its printable area; the drawing is placed on the paper itself.
    const QRectF printable = device.pageLayout().paintRect(QPageLayout::Millimeter);
    // The device's width in pixels covers the printable width only, so that is what it is divided
    // by: 4000 pixels over 200 mm, or 2000 units, make 2 pixels per unit.
    painter.scale(device.width() / (printable.width() * Units),
                  device.height() / (printable.height() * Units));
    // Moves the origin from the printable area's corner to the paper's. With a printer margin of 5
    // mm, a place at 15 mm falls 10 mm inside the printable area.
    painter.translate(-printable.left() * Units, -printable.top() * Units);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::black);

    const std::vector<SheetPages::Page> pages = SheetPages::Split(meal.rows.size());
    for (std::size_t n = 0; n < sequence.size(); ++n) {
        // The painter already stands on a first page, so a new one is asked for only from the
        // second on; otherwise the document would open with a blank page.
        if (n > 0 && !device.newPage()) {
            painter.end();
            return false;
        }
        const auto p = static_cast<std::size_t>(sequence[n] - 1);
        // The title belongs to the list's first page, wherever that comes in the sequence.
        if (p == 0)
            DrawTitle(painter, meal);
        DrawList(painter, meal, pages[p]);
        DrawFooter(painter, p + 1, pages.size());
        // The last page of the list, not of the sequence: drawing page 1 of 3 alone gives no
        // summary. A list that fits on one page has both title and summary on it.
        if (p + 1 == pages.size()) {
            DrawTotals(painter, meal);
            DrawBars(painter, meal);
            DrawEquivalents(painter, meal);
            DrawNeeds(painter);
            DrawCredits(painter);
        }
    }
    // Ending the painter completes the document, so its result counts as the drawing's own;
    // MealPdfBytes gives no bytes when it is false.
    return painter.end();
}
