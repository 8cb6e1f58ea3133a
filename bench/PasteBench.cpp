// Pasting a 1 MB clipboard into a number field of each base, through the
// widget (Shift+Insert): every character takes the typed-character path, one
// beep per refused one. The floor only reads the clipboard's text and walks
// its characters; the ratios to it are printed at the end.
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>

#include "numedit/ZelBinHexEdit.h"
#include "toolkit/Beep.h"

#include "numtext/Utf8Chars.h"

namespace {

using flagmill::TBaseFormat;

constexpr int kClipboardBytes = 1 << 20;

enum class TClipboardKind { Mixed, Digits, Zeros, Refused };

const char* KindName(TClipboardKind kind) {
    switch (kind) {
    case TClipboardKind::Mixed:
        return "mixed";
    case TClipboardKind::Digits:
        return "digits";
    case TClipboardKind::Zeros:
        return "zeros";
    case TClipboardKind::Refused:
        return "refused";
    }
    return "";
}

const char* BaseName(TBaseFormat base) {
    switch (base) {
    case TBaseFormat::Number:
        return "decimal";
    case TBaseFormat::Binary:
        return "binary";
    case TBaseFormat::HexaDecimal:
        return "hex";
    }
    return "";
}

QString ClipboardOf(TClipboardKind kind) {
    QString pattern;
    switch (kind) {
    case TClipboardKind::Mixed:
        pattern = QStringLiteral("$0123456789-abcdefABCDEF+ xy\t\r\n\u00e9");
        break;
    case TClipboardKind::Digits:
        pattern = QStringLiteral("0123456789");
        break;
    case TClipboardKind::Zeros:
        pattern = QStringLiteral("0");
        break;
    case TClipboardKind::Refused:
        pattern = QStringLiteral("x");
        break;
    }
    QString text;
    while (text.toUtf8().size() < kClipboardBytes) {
        text += pattern.repeated(1024);
    }
    return text;
}

std::map<std::string, double>& Seconds() {
    static std::map<std::string, double> seconds;
    return seconds;
}

void Record(const benchmark::State& state, const std::string& name, double elapsed) {
    Seconds()[name] = elapsed / static_cast<double>(state.iterations());
}

void PressShiftInsert(QWidget& field) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Insert, Qt::ShiftModifier);
    QApplication::sendEvent(&field, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Insert, Qt::ShiftModifier);
    QApplication::sendEvent(&field, &release);
}

// The one limit every base keeps: the text's length. Decimal leading zeros
// stop at 255 characters (one more for the sign); hex digits pasted without
// their "$" may fill all places, and the release puts the "$" in front.
bool WithinLimits(const flagmill::TZelBinHexEdit& field) {
    switch (field.BaseFormat()) {
    case TBaseFormat::Number:
        return field.text().size() <= 256;
    case TBaseFormat::Binary:
        return field.text().size() <= field.BinLength();
    case TBaseFormat::HexaDecimal:
        return field.text().size() <= field.HexLength() + 2;
    }
    return false;
}

void BM_ReadClipboardFloor(benchmark::State& state, TClipboardKind kind) {
    QGuiApplication::clipboard()->setText(ClipboardOf(kind));
    double elapsed = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const std::string text = QGuiApplication::clipboard()->text().toStdString();
        benchmark::DoNotOptimize(flagmill::CharCount(text));
        elapsed += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    Record(state, std::string("floor/") + KindName(kind), elapsed);
}

void BM_PasteIntoField(benchmark::State& state, TBaseFormat base, TClipboardKind kind) {
    QGuiApplication::clipboard()->setText(ClipboardOf(kind));
    flagmill::TZelBinHexEdit field;
    field.SetBaseFormat(base);
    double elapsed = 0;
    std::uint64_t beeps = 0;
    for (auto _ : state) {
        field.SetAsInteger(0);
        field.selectAll();
        const std::uint64_t beepsBefore = flagmill::BeepCount();
        const auto start = std::chrono::steady_clock::now();
        PressShiftInsert(field);
        elapsed += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        beeps = flagmill::BeepCount() - beepsBefore;
        if (!WithinLimits(field)) {
            state.SkipWithError("the paste left a text beyond the field's limits");
            break;
        }
    }
    state.counters["beeps"] = static_cast<double>(beeps);
    state.counters["length"] = static_cast<double>(field.text().size());
    Record(state, std::string(BaseName(base)) + "/" + KindName(kind), elapsed);
}

void RegisterAll() {
    const TClipboardKind kinds[] = {TClipboardKind::Mixed, TClipboardKind::Digits,
                                    TClipboardKind::Zeros, TClipboardKind::Refused};
    const TBaseFormat bases[] = {TBaseFormat::Number, TBaseFormat::Binary,
                                 TBaseFormat::HexaDecimal};
    for (const TClipboardKind kind : kinds) {
        benchmark::RegisterBenchmark((std::string("ReadClipboardFloor/") + KindName(kind)).c_str(),
                                     BM_ReadClipboardFloor, kind)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(5);
        for (const TBaseFormat base : bases) {
            benchmark::RegisterBenchmark(
                (std::string("PasteIntoField/") + BaseName(base) + "/" + KindName(kind)).c_str(),
                BM_PasteIntoField, base, kind)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(3);
        }
    }
}

void PrintRatios() {
    std::printf("\n1 MB paste, seconds per paste and ratio to reading the clipboard:\n");
    for (const auto& [name, seconds] : Seconds()) {
        if (name.rfind("floor/", 0) == 0) {
            continue;
        }
        const std::string kind = name.substr(name.find('/') + 1);
        const double floor = Seconds()["floor/" + kind];
        std::printf("  %-18s %8.3f s  %8.1f x floor\n", name.c_str(), seconds,
                    floor > 0 ? seconds / floor : 0.0);
    }
}

} // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RegisterAll();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PrintRatios();
    return 0;
}
