/*
 * Checks that the writer and the readers of text files agree on exact bytes, line ends, error
 * numbers and error texts. Tests write through TextFileWriter and compare the raw bytes on disk,
 * or put raw bytes there and read them as text, so a mistake made the same way in both directions
 * still shows. The fixture gives each test a folder of its own, and error_of hands back the error
 * a call raised so that its number and description can be checked.
 */
#include "platform/vb/textfile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <iterator>

#include "platform/vb/error.h"
#include "platform/vb/strings.h"
#include "platform/vb/tests/error_of.h"

namespace vb {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

class TextFileTest : public testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep tests that run at the same time out of each other's
    // folders.
    dir_ =
        fs::temp_directory_path() / ("vb_textfile_" + std::to_string(::getpid()) + "_" +
                                     testing::UnitTest::GetInstance()->current_test_info()->name());
    // A folder left behind by an earlier run with the same id would let old files into the test.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path file(const std::string& name = "file.txt") const { return dir_ / name; }

  static std::string bytes_of(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  static void put_bytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }

  fs::path dir_;
};

TEST_F(TextFileTest, WritesTheCodePageBytesAndReadsTheLinesBack) {
  const struct {
    std::string encoding;
    LineEnd line_end;
    Lines lines;
    std::string bytes;
  } cases[] = {
      {"CP1252", LineEnd::CrLf, {"ação", "R$ 5 €"}, "a\xE7\xE3o\r\nR$ 5 \x80\r\n"},
      {"windows-1252", LineEnd::Lf, {"Ç", ""}, "\xC7\n\n"},
      {"CP437", LineEnd::CrLf, {"ç é ü Ç", "½"}, "\x87 \x82 \x81 \x80\r\n\xAB\r\n"},
      {"IBM437", LineEnd::Lf, {"á"}, "\xA0\n"},
      {"ISO-8859-1", LineEnd::CrLf, {"não"}, "n\xE3o\r\n"},
      {"UTF-8", LineEnd::Lf, {"ação \xF0\x9F\x98\x80"}, "a\xC3\xA7\xC3\xA3o \xF0\x9F\x98\x80\n"},
  };
  // The cases share one path; without append the writer empties the file on opening, so no case
  // sees the bytes of the one before.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.encoding);
    TextFileWriter writer(file(), c.encoding, {.line_end = c.line_end});
    for (const auto& line : c.lines) writer.write_line(line);
    writer.close();
    EXPECT_EQ(bytes_of(file()), c.bytes);
    EXPECT_EQ(read_lines(file(), c.encoding), c.lines);
  }
}

TEST_F(TextFileTest, UnmappableCharacterRaisesAndLeavesNothingHalfWritten) {
  TextFileWriter writer(file(), "CP437");
  writer.write_line("linha 1");
  // CP437 has Ç but not Ã, so conversion stops partway through the text. The whole text is
  // converted before any of it is written, so not even "AÇ" reaches the file.
  const auto e = error_of([&] { writer.write_line("AÇÃO"); });
  EXPECT_EQ(e.number(), 5);
  for (const std::string& part : Lines{"\"Ã\"", "U+00C3", "CP437", "linha 2", file().string()}) {
    EXPECT_NE(e.description().find(part), std::string::npos) << e.description();
  }
  // The failed call did not count as a line and the writer stays usable, so this becomes the
  // second line.
  writer.write_line("fim");
  writer.close();
  EXPECT_EQ(bytes_of(file()), "linha 1\r\nfim\r\n");
}

TEST_F(TextFileTest, TransliteratesWhenAsked) {
  TextFileWriter writer(file(), "CP437", {.unmappable = Unmappable::Transliterate});
  writer.write_line("AÇÃO “ok” — \xF0\x9F\x98\x80");
  writer.close();
  // The literal is split after \x80 because the A that follows is a hex digit and would be taken
  // into the escape.
  EXPECT_EQ(bytes_of(file()),
            "A\x80"
            "AO \"ok\" - ?\r\n");
}

TEST_F(TextFileTest, ReadsCrLfAndLfLines) {
  const struct {
    std::string bytes;
    Lines lines;
  } cases[] = {
      {"a\r\nb\r\n", {"a", "b"}}, {"a\nb", {"a", "b"}}, {"", {}},
      {"\r\n\r\n", {"", ""}},     {"a\rb\n", {"a\rb"}},
  };
  // A last line without a line end still counts, an empty file has no lines, and a CR with no LF
  // after it stays in the line.
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.bytes));
    put_bytes(file(), c.bytes);
    EXPECT_EQ(read_lines(file(), "CP1252"), c.lines);
  }
  put_bytes(file(), "\xEF\xBB\xBFx\r\n");
  EXPECT_EQ(read_lines(file(), "UTF-8"), Lines{"x"});
  EXPECT_EQ(read_text_file(file(), "UTF-8"), "x\r\n");
}

// iconv has no mapping for the five codes CP1252 leaves undefined; they must still round-trip
// as Chr gives them, not fail or vanish.
TEST_F(TextFileTest, UndefinedCp1252CodesRoundTrip) {
  put_bytes(file(), "\x81\x8D\x8F\x90\x9D");
  const std::string text = read_text_file(file(), "CP1252");
  EXPECT_EQ(text, Chr(0x81) + Chr(0x8D) + Chr(0x8F) + Chr(0x90) + Chr(0x9D));
  TextFileWriter writer(file("out.txt"), "CP1252");
  writer.write(text);
  writer.close();
  EXPECT_EQ(bytes_of(file("out.txt")), "\x81\x8D\x8F\x90\x9D");
}

TEST_F(TextFileTest, BytesThatAreNotTextRaiseOnReading) {
  put_bytes(file(), "ok\nn\xE3o\n");  // a CP1252 file read as UTF-8
  // 0xE3 opens a three-byte UTF-8 sequence, but an "o" follows it. One line end comes before that
  // byte, hence "linha 2".
  const auto e = error_of([&] { read_lines(file(), "UTF-8"); });
  EXPECT_EQ(e.number(), 5);
  for (const std::string& part : Lines{"0xE3", "UTF-8", "linha 2", file().string()}) {
    EXPECT_NE(e.description().find(part), std::string::npos) << e.description();
  }
}

TEST_F(TextFileTest, FileErrorsCarryTheNumberAndThePath) {
  const fs::path missing = file("missing.txt");
  const fs::path in_missing_folder = dir_ / "no_folder" / "x.txt";
  // Reading a missing file gives 53, while a writer that cannot open its file gives 75 even when
  // the folder is what is missing. CP-NONE has the form of a plain name and is refused by iconv;
  // the slashes in UTF-8//IGNORE are refused before iconv is asked.
  const struct {
    std::function<void()> call;
    long number;
    std::string text;
  } cases[] = {
      {[&] { read_text_file(missing, "CP1252"); }, 53, "File not found: " + missing.string()},
      {[&] { read_lines(dir_, "CP1252"); }, 75, "Path/File access error: " + dir_.string()},
      {[&] { TextFileWriter(in_missing_folder, "CP1252"); }, 75,
       "Path/File access error: " + in_missing_folder.string()},
      {[&] { TextFileWriter(file(), "CP-NONE"); }, 5, "Codificação de texto desconhecida"},
      {[&] { TextFileWriter(file(), "UTF-8//IGNORE"); }, 5, "Codificação de texto desconhecida"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto e = error_of(c.call);
    EXPECT_EQ(e.number(), c.number);
    // rfind from position 0 tests for a prefix, since the system's own message may follow the
    // path.
    EXPECT_EQ(e.description().rfind(c.text, 0), 0u) << e.description();
  }
  EXPECT_FALSE(fs::exists(file())) << "an unknown encoding must not create the file";
}

TEST_F(TextFileTest, AppendsAndRefusesWritesAfterClose) {
  {
    // Leaving the block closes the file, so "um" is on disk before the second writer appends to
    // it.
    TextFileWriter writer(file(), "CP1252");
    writer.write("um");
  }
  TextFileWriter writer(file(), "CP1252", {.append = true});
  writer.write_line(" dois");
  writer.close();
  EXPECT_FALSE(writer.is_open());
  EXPECT_EQ(error_of([&] { writer.write("x"); }).number(), 52);
  EXPECT_EQ(bytes_of(file()), "um dois\r\n");
}

TEST_F(TextFileTest, ConvertsBetweenEncodings) {
  EXPECT_EQ(convert_encoding("\x87\x80", "CP437", "CP1252"), "\xE7\xC7");
  EXPECT_EQ(convert_encoding("€ ç", "UTF-8", "CP1252"), "\x80 \xE7");
  EXPECT_EQ(convert_encoding("\x80", "CP1252", "UTF-8"), "€");
  EXPECT_EQ(error_of([] { convert_encoding("€", "UTF-8", "ISO-8859-1"); }).number(), 5);
  // CP437 has neither character: ã falls back to a, while € finds no nearer form and ends as a
  // question mark.
  EXPECT_EQ(convert_encoding("€ ã", "UTF-8", "CP437", Unmappable::Transliterate), "? a");
}

}  // namespace
}  // namespace vb
