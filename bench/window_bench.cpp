// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/menu_list.h"
#include "core/number_text.h"
#include "form_driver.h"
#include "windows/form1.h"
#include "windows/form2.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

namespace {

// A shown menu window whose menu list can be brought back to a given length between timings.
class Bench {
public:
    Bench()
        : form_(std::make_unique<Form1>(DecimalSeparator(QLocale::system())))
        , ui_(*form_)
    {
        form_->show();
        if (!QTest::qWaitForWindowExposed(form_.get()))
            qFatal("the menu window was never shown");
        list_ = FindControl<MenuList>(form_.get(), "Label4");
    }

    const FormDriver& Ui() const { return ui_; }

    void Fill(int lines)
    {
        ui_.Click("Command3");
        const QString line = QStringLiteral("Bouchées poulet (x20)\n");
        for (int i = 0; i < lines; ++i)
            list_->AppendLine(line);
        Settle();
    }

    // Lets Qt paint what the last event changed.
    static void Settle() { QCoreApplication::processEvents(); }

    // Draws the whole window now, as a change of its size has it drawn.
    void Draw() const { form_->repaint(); }

private:
    std::unique_ptr<Form1> form_;
    FormDriver ui_;
    MenuList* list_ = nullptr;
};

void FoodClick(benchmark::State& state)
{
    Bench bench;
    const int lines = static_cast<int>(state.range(0));
    // Every click adds a line; the list is brought back before it has grown by a tenth.
    const int refillEvery = std::max(10, lines / 10);
    bench.Fill(lines);
    int added = 0;
    for (auto _ : state) {
        bench.Ui().Click("Command1", 10);
        Bench::Settle();
        if (++added == refillEvery) {
            state.PauseTiming();
            bench.Fill(lines);
            added = 0;
            state.ResumeTiming();
        }
    }
}
BENCHMARK(FoodClick)->Arg(10)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void HoverOverFood(benchmark::State& state)
{
    Bench bench;
    const QPoint centre = bench.Ui().CentreOf("Command1", 10);
    int side = 0;
    for (auto _ : state) {
        QTest::mouseMove(bench.Ui().Form().windowHandle(), centre + QPoint(side, 0));
        Bench::Settle();
        side = 1 - side;
    }
}
BENCHMARK(HoverOverFood)->Unit(benchmark::kMicrosecond);

void SubtractThenClick(benchmark::State& state)
{
    Bench bench;
    bench.Fill(10);
    bench.Ui().Click("Command1", 10);
    for (auto _ : state) {
        bench.Ui().Click("BtnMoins");
        bench.Ui().Click("Command1", 10);
        Bench::Settle();
        state.PauseTiming();
        bench.Fill(10);
        bench.Ui().Click("Command1", 10);
        state.ResumeTiming();
    }
}
BENCHMARK(SubtractThenClick)->Unit(benchmark::kMicrosecond);

void Reset(benchmark::State& state)
{
    Bench bench;
    for (auto _ : state) {
        state.PauseTiming();
        bench.Ui().Click("Command1", 10);
        Bench::Settle();
        state.ResumeTiming();
        bench.Ui().Click("Command3");
        Bench::Settle();
    }
}
BENCHMARK(Reset)->Unit(benchmark::kMicrosecond);

void OpenAndCloseEquivalents(benchmark::State& state)
{
    Bench bench;
    bench.Ui().Click("Command1", 10);
    // The window is modal: once it is up, its own return button closes it, and the click on
    // "Equivalences" returns.
    QTimer closer;
    closer.setInterval(0);
    QObject::connect(&closer, &QTimer::timeout, [] {
        auto* window = qobject_cast<Form2*>(QApplication::activeModalWidget());
        if (window != nullptr && window->isVisible())
            FindControl<QPushButton>(window, "BtnQuit")->click();
    });
    closer.start();
    for (auto _ : state) {
        bench.Ui().Click("Command4");
        Bench::Settle();
    }
}
BENCHMARK(OpenAndCloseEquivalents)->Unit(benchmark::kMicrosecond);

// One step of Ctrl+plus or Ctrl+minus, by turns, until the window is drawn at its new size.
void ZoomStep(benchmark::State& state)
{
    Bench bench;
    bench.Ui().Click("Command1", 10);
    bool in = true;
    for (auto _ : state) {
        bench.Ui().Key(in ? Qt::Key_Plus : Qt::Key_Minus, Qt::ControlModifier);
        Bench::Settle();
        bench.Draw();
        in = !in;
    }
}
BENCHMARK(ZoomStep)->Unit(benchmark::kMicrosecond);

// F11, into full screen or out of it by turns, until the window is drawn at its new size.
void FullScreen(benchmark::State& state)
{
    Bench bench;
    bench.Ui().Click("Command1", 10);
    for (auto _ : state) {
        bench.Ui().Key(Qt::Key_F11);
        Bench::Settle();
        bench.Draw();
    }
}
BENCHMARK(FullScreen)->Unit(benchmark::kMicrosecond);

} // namespace
