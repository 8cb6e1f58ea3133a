// Uses the installed number field the way another program would: by its C++
// interface, through the property system, and with keys. Exits 0 when the
// field behaves; prints what went wrong otherwise.
#include <cstdint>
#include <cstdio>

#include <QApplication>
#include <QTest>

#include "numedit/ZelBinHexEdit.h"
#include "toolkit/Beep.h"

namespace {

int failures = 0;

void Expect(bool holds, const char* what) {
    if (!holds) {
        std::fprintf(stderr, "consumer: expected %s\n", what);
        ++failures;
    }
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    flagmill::TZelBinHexEdit field;

    field.SetBaseFormat(flagmill::TBaseFormat::Number);
    Expect(field.setProperty("AsHex", QStringLiteral("$1F")), "the AsHex property to be writable");
    Expect(field.text() == QStringLiteral("31"), "AsHex \"$1F\" to show as decimal \"31\"");
    Expect(field.property("AsInteger").toLongLong() == 31, "AsInteger to read 31");
    Expect(qobject_cast<QLineEdit*>(&field) != nullptr, "the field to be a QLineEdit");

    const std::uint64_t beepsBefore = flagmill::BeepCount();
    QTest::keyClick(&field, Qt::Key_X);
    Expect(field.text() == QStringLiteral("31"), "a letter to leave a decimal text alone");
    Expect(flagmill::BeepCount() == beepsBefore + 1, "one beep for the refused letter");

    return failures == 0 ? 0 : 1;
}
