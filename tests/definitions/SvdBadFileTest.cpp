// Bad SVD files: a clear message naming the line and column of malformed
// XML or the element at fault, never a crash, a hang or unbounded memory;
// what can be skipped is skipped and reported, the rest kept.
#include <gtest/gtest.h>
#include <string>

#include "definitions/SvdDevice.h"
#include "definitions/SvdElement.h"

namespace flagmill {
namespace {

// The tests here build SVD text, hand it to TSvdDevice::Read and check which of two outcomes
// follows. A fault means that the text as a whole is refused and no peripherals are given; a
// problem means that one part is reported while the rest stays readable. Device and Peripheral
// supply the well-formed frame, so that a row need only spell out its faulty part. Further tests
// cover the bounds on description size, number of problems and nesting depth, and how content is
// recognised as SVD or XML.
std::string Device(const std::string& peripherals) {
    return "<?xml version=\"1.0\"?>\n<device>\n<name>D</name>\n<peripherals>\n" + peripherals +
           "</peripherals>\n</device>\n";
}

// The attributes are put directly after the tag name, so a non-empty text must begin with a blank,
// as " derivedFrom=\"NOPE\"" does. The registers text may also hold clusters.
std::string Peripheral(const std::string& name, const std::string& registers,
                       const std::string& attributes = "") {
    return "<peripheral" + attributes + "><name>" + name +
           "</name><baseAddress>0x1000</baseAddress><registers>\n" + registers +
           "</registers></peripheral>\n";
}

struct TFaultCase final {
    const char* what;
    std::string text;
    // Matched as a substring, so a row fixes only the words that matter and not the whole message.
    const char* fault; // a part of the message
};

TEST(SvdBadFiles, give_no_device_and_a_message_that_names_where) {
    const TFaultCase cases[] = {
        {"XML that is not SVD", "<?xml version=\"1.0\"?><html><body/></html>",
         "the root element is <html>, not <device>"},
        {"a tag left open", "<device>\n<name>X</name>\n<peripherals><peripheral>\n</peripherals>",
         "malformed XML at line 4, column 3: mismatched tag"},
        {"text after the root", "<device></device>\n<device/>",
         "malformed XML at line 2, column 1"},
        {"no element", "   ", "malformed XML at line 1"},
        {"an undeclared entity", "<device><name>&x;</name></device>", "undefined entity"},
        {"billion laughs",
         "<?xml version=\"1.0\"?>\n<!DOCTYPE device [\n<!ENTITY a \"aaaaaaaaaa\">\n"
         "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">\n"
         "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">\n"
         "<!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">\n]>\n<device><name>&d;</name></device>",
         "declares an entity"},
        {"an external entity",
         "<?xml version=\"1.0\"?>\n<!DOCTYPE device [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>\n"
         "<device><name>&x;</name></device>",
         "declares an entity"},
        {"a parameter entity",
         "<!DOCTYPE device [<!ENTITY % p SYSTEM \"http://example.invalid/p.dtd\"> %p;]>"
         "<device/>",
         "declares an entity"},
    };
    for (const TFaultCase& c : cases) {
        SCOPED_TRACE(c.what);
        const TSvdDevice device = TSvdDevice::Read(c.text);
        EXPECT_NE(device.Fault().find(c.fault), std::string::npos) << device.Fault();
        // Must hold even where a peripheral had already begun before the fault, as in the row with
        // the open tag.
        EXPECT_TRUE(device.Peripherals().empty());
    }
}

TEST(SvdBadFiles, an_external_document_type_is_never_loaded) {
    // Expat reads no external subset: the device reads as if it were absent.
    std::string text =
        Device(Peripheral("P", "<register><name>R</name><addressOffset>0</addressOffset>"
                               "</register>"));
    // A document type has to stand before the root element and after the XML declaration.
    // Inserting it in front of "<device>" meets both.
    text.insert(text.find("<device>"), "<!DOCTYPE device SYSTEM \"/nonexistent/device.dtd\">\n");
    const TSvdDevice device = TSvdDevice::Read(text);
    EXPECT_EQ(device.Fault(), "");
    EXPECT_NE(device.FindRegister("P", "R"), nullptr);
}

struct TProblemCase final {
    const char* what;
    std::string text;
    // Compared with the key of the first problem only, so the row's own fault has to be the first
    // one reported.
    const char* element; // a part of the problem's key
    const char* message; // a part of its message
    // In some rows this register itself holds the bad field: the field is dropped, the register
    // stays.
    const char* kept;    // a register that must still be there, "P:R"
};

TEST(SvdBadFiles, skip_and_report_a_bad_part_and_keep_the_rest) {
    const std::string good = "<register><name>GOOD</name><addressOffset>0x40</addressOffset>"
                             "</register>\n";
    // The numbers sit just outside what is allowed: CLASH at bit 2 lies within LOW at bits 3 to 0,
    // and FAR at bits 17 to 12 leaves a 16-bit register, whose last bit is 15. The three nested
    // arrays of 65536 would make 2^48 registers, so the reader has to stop while expanding them
    // instead of building the list first.
    const TProblemCase cases[] = {
        {"derivedFrom that names nothing",
         Device(Peripheral("P", good) + Peripheral("Q", "", " derivedFrom=\"NOPE\"")),
         "peripheral \"Q\" at line", "derivedFrom \"NOPE\" names no peripheral", "P:GOOD"},
        {"derivedFrom in a cycle",
         Device(Peripheral("P", good + "<register derivedFrom=\"B\"><name>A</name></register>\n"
                                       "<register derivedFrom=\"A\"><name>B</name></register>\n")),
         "register", "forms a cycle", "P:GOOD"},
        {"overlapping fields",
         Device(Peripheral("P",
                           "<register><name>GOOD</name><addressOffset>0</addressOffset><fields>"
                           "<field><name>LOW</name><bitRange>[3:0]</bitRange></field>"
                           "<field><name>CLASH</name><bitRange>[2:2]</bitRange></field>"
                           "</fields></register>\n")),
         "field \"CLASH\"", "overlap another field of register \"P:GOOD\"", "P:GOOD"},
        {"a field past the register's size",
         Device(Peripheral("P", "<register><name>GOOD</name><size>16</size><fields>"
                                "<field><name>FAR</name><lsb>12</lsb><msb>17</msb></field>"
                                "</fields></register>\n")),
         "field \"FAR\"", "[17:12] reach past the 16 bits", "P:GOOD"},
        {"dim without dimIncrement",
         Device(Peripheral("P", good + "<register><name>R%s</name><dim>2</dim></register>\n")),
         "register \"R%s\"", "dim without dimIncrement", "P:GOOD"},
        {"dimIndex of another length",
         Device(Peripheral("P", good + "<register><name>R%s</name><dim>3</dim>"
                                       "<dimIncrement>4</dimIncrement><dimIndex>A,B</dimIndex>"
                                       "</register>\n")),
         "register \"R%s\"", "dimIndex \"A,B\" gives not 3 names", "P:GOOD"},
        {"a huge dim",
         Device(Peripheral("P", good + "<register><name>R[%s]</name><dim>1000000</dim>"
                                       "<dimIncrement>4</dimIncrement></register>\n")),
         "register \"R[%s]\"", "dim 1000000 is more than the", "P:GOOD"},
        {"arrays of clusters past the bound",
         Device(Peripheral(
             "P", good +
                      "<cluster><name>A[%s]</name><dim>65536</dim><dimIncrement>4</dimIncrement>"
                      "<cluster><name>B[%s]</name><dim>65536</dim><dimIncrement>4</dimIncrement>"
                      "<register><name>R[%s]</name><dim>65536</dim><dimIncrement>4</dimIncrement>"
                      "</register></cluster></cluster>\n")),
         "register \"R[%s]\"", "registers and cluster copies read; the rest is left out", "P:GOOD"},
        {"an unreadable number",
         Device(Peripheral("P", good + "<register><name>R</name><addressOffset>zz</addressOffset>"
                                       "</register>\n")),
         "register \"R\"", "\"zz\" is not a number", "P:GOOD"},
        {"a bit range that does not read",
         Device(Peripheral("P", "<register><name>GOOD</name><fields><field><name>F</name>"
                                "<bitRange>[1-0]</bitRange></field></fields></register>\n")),
         "field \"F\"", "bitRange \"[1-0]\" is not [msb:lsb]", "P:GOOD"},
    };
    for (const TProblemCase& c : cases) {
        SCOPED_TRACE(c.what);
        const TSvdDevice device = TSvdDevice::Read(c.text);
        // A bad part must not turn into a fault, which would drop the whole device.
        ASSERT_EQ(device.Fault(), "");
        // Stops the test here, since front() on an empty list is undefined.
        ASSERT_FALSE(device.Problems().empty());
        const TDefinitionProblem& problem = device.Problems().front();
        EXPECT_NE(problem.key.find(c.element), std::string::npos) << problem.key;
        EXPECT_NE(problem.key.find("at line "), std::string::npos) << problem.key;
        EXPECT_NE(problem.message.find(c.message), std::string::npos) << problem.message;
        // Splits at the colon: in "P:GOOD" it is at position 1, which gives the peripheral "P" and
        // the register "GOOD".
        const std::string kept = c.kept;
        EXPECT_NE(
            device.FindRegister(kept.substr(0, kept.find(':')), kept.substr(kept.find(':') + 1)),
            nullptr);
    }
}

TEST(SvdBadFiles, a_huge_description_is_kept_bounded) {
    // 100 << 20 is 104,857,600 bytes.
    const std::size_t size = std::size_t{100} << 20;
    std::string text = Device(
        Peripheral("P", "<register><name>R</name><description>@</description></register>\n"));
    // The "@" marks the place and must be the first one in the text. Filling it in last spares the
    // helpers from copying the huge description at each concatenation.
    text.replace(text.find('@'), 1, std::string(size, 'd'));
    const TSvdDevice device = TSvdDevice::Read(text);
    ASSERT_EQ(device.Fault(), "");
    const TSvdRegister* reg = device.FindRegister("P", "R");
    ASSERT_NE(reg, nullptr);
    EXPECT_LE(reg->description.size(), kKeptDescriptionBytes);
    // The beginning of the description survives; an empty text would also meet the bound above.
    EXPECT_EQ(reg->description.substr(0, 3), "ddd");
}

TEST(SvdBadFiles, many_problems_are_counted_past_those_kept) {
    std::string registers;
    // Each register derives from a name that does not exist and so yields one problem, five more
    // than the list keeps.
    for (std::size_t i = 0; i < kKeptSvdProblems + 5; ++i) {
        registers +=
            "<register derivedFrom=\"NONE\"><name>R" + std::to_string(i) + "</name></register>\n";
    }
    const TSvdDevice device = TSvdDevice::Read(Device(Peripheral("P", registers)));
    EXPECT_EQ(device.Problems().size(), kKeptSvdProblems);
    // The list stops at its bound, and the surplus is only counted.
    EXPECT_EQ(device.MoreProblems(), 5U);
}

TEST(SvdBadFiles, deep_nesting_is_refused) {
    std::string clusters;
    for (int i = 0; i < 200; ++i) {
        clusters += "<cluster><name>C</name>";
    }
    // Every cluster is closed again, so the XML is well formed and the fault can come only from
    // the depth.
    for (int i = 0; i < 200; ++i) {
        clusters += "</cluster>";
    }
    const TSvdDevice device = TSvdDevice::Read(Device(Peripheral("P", clusters)));
    EXPECT_NE(device.Fault().find("nest deeper"), std::string::npos) << device.Fault();
}

TEST(SvdContent, is_told_by_its_root_element) {
    // The "<x>" inside the comment must not pass for the root element. The text ends after the
    // root's start tag, so the beginning of a file is enough to decide.
    EXPECT_TRUE(
        LooksLikeSvd("<?xml version=\"1.0\"?>\n<!-- <x> -->\n<device schemaVersion=\"1.3\">"));
    EXPECT_TRUE(LooksLikeSvd("\xEF\xBB\xBF<device>"));
    // The whole element name counts: "<devices>" merely starts with the same letters.
    EXPECT_FALSE(LooksLikeSvd("<devices>"));
    EXPECT_FALSE(LooksLikeSvd("[CodeBases]\nLinux=\n"));
    EXPECT_TRUE(LooksLikeXml("  <html/>"));
    // The first character that is not a blank decides; a tag on a later line does not make the
    // text XML.
    EXPECT_FALSE(LooksLikeXml("[CodeBases]\n<x>"));
}

} // namespace
} // namespace flagmill
