// The reader of imported files: a number field is taken only when it is written as its column
// says, and every other field is refused with its line and column; a file is measured against
// the limit before anything of it is read, and its lines come one at a time whatever ends them.
#include "core/text/strict_reader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/settings/marn_generic_settings.h"
#include "core/tests/session_test.h"

namespace core {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

const FileNumber kAmount{.name = "Valor", .decimals = 2};
const FileNumber kSigned{.name = "Quantidade", .negative = true};
const FileNumber kDotted{.name = "Preço", .decimal = '.', .decimals = 2};
const FileNumber kWhole{.name = "Dias", .decimal = '\0', .max = vb::Currency::from_units(999)};
const FileNumber kCnab{.name = "Valor pago", .decimal = '\0', .implied_decimals = 2};
const FileNumber kPositive{.name = "Fator", .zero = false};
const FileNumber kSheet{.name = "Preço", .decimal = kEitherDecimal};

TEST(StrictReaderTest, NumbersAreTakenOnlyAsTheirColumnWritesThem) {
  const struct {
    const char* text;
    const FileNumber& column;
    const char* value;  // the value read, as Currency::to_string gives it
  } taken[] = {
      {"12,34", kAmount, "12.34"},
      {" 7 ", kAmount, "7"},
      {"0,5", kAmount, "0.5"},
      {",5", kAmount, "0.5"},
      {"-2,5", kSigned, "-2.5"},
      {"+3", kSigned, "3"},
      {"1.25", kDotted, "1.25"},
      {"365", kWhole, "365"},
      {"0000000010050", kCnab, "100.5"},
      {"0000000000000", kCnab, "0"},
      {"1.234,56", kSheet, "1234.56"},
      {"1,234.56", kSheet, "1234.56"},
      {"1.234.567,8", kSheet, "1234567.8"},
      {"2.5", kSheet, "2.5"},
      {"2,5", kSheet, "2.5"},
      {"1,234", kSheet, "1.234"},
  };
  for (const auto& c : taken) {
    SCOPED_TRACE(c.text);
    const NumberRead r = read_number(c.text, c.column, 1, 1);
    ASSERT_TRUE(r.value) << r.problem;
    EXPECT_EQ(*r.value, *vb::Currency::parse(c.value));
  }
}

TEST(StrictReaderTest, HostileNumberFieldsAreRefusedNamingTheLineAndColumn) {
  const struct {
    const char* text;
    const FileNumber& column;
    const char* problem;
  } refused[] = {
      {"", kAmount, "o campo está vazio"},
      {"   ", kAmount, "o campo está vazio"},
      {"NaN", kAmount, "\"NaN\" não é um número"},
      {"nan", kAmount, "não é um número"},
      {"inf", kAmount, "não é um número"},
      {"-inf", kSigned, "não é um número"},
      {"Infinity", kAmount, "não é um número"},
      {"abc", kAmount, "não é um número"},
      {"0x10", kAmount, "não é um número"},
      {"1e20", kAmount, "não é um número"},
      {"1E308", kAmount, "não é um número"},
      {"1.000,00", kAmount, "não é um número"},
      {"1,2,3", kAmount, "não é um número"},
      {"1.5", kAmount, "a coluna aceita dígitos e uma só vírgula decimal"},
      {"1,5", kDotted, "a coluna aceita dígitos e um só ponto decimal"},
      {"1,5", kWhole, "só dígitos (um número inteiro)"},
      {"12 34", kAmount, "não é um número"},
      {"--1", kSigned, "não é um número"},
      {"-", kSigned, "não é um número"},
      {",", kAmount, "não é um número"},
      {"-7", kAmount, "\"-7\" é negativo"},
      {"1,234", kAmount, "tem mais de 2 casas decimais"},
      {"1000", kWhole, "passa do maior valor aceito"},
      {"99999999999999999999", kAmount, "passa do maior valor aceito"},
      {"0", kPositive, "o valor deve ser maior que zero"},
      {"00000000100,0", kCnab, "só dígitos"},
      {"0000000-10000", kCnab, "só dígitos"},
      {"NaN", kSheet, "não é um número"},
      {"1e5", kSheet, "não é um número"},
      {"0x1F", kSheet, "não é um número"},
      {"1.2.3", kSheet, "não é um número"},
      {"12.34.56", kSheet, "não é um número"},
      {"1.23,4", kSheet, "a separação dos milhares está errada"},
      {"1234.567,8", kSheet, "a separação dos milhares está errada"},
      {".123,4", kSheet, "a separação dos milhares está errada"},
      {"1,2,3.4", kSheet, "a separação dos milhares está errada"},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.text);
    const NumberRead r = read_number(c.text, c.column, 12, 3);
    EXPECT_FALSE(r.value);
    EXPECT_THAT(r.problem, HasSubstr("Linha 12, coluna 3 (" + std::string(c.column.name) + "): "));
    EXPECT_THAT(r.problem, HasSubstr(c.problem));
  }
}

// A column of more than four decimals keeps them all in the exact text; zero is judged on them.
TEST(StrictReaderTest, TheExactTextKeepsEveryDecimal) {
  const FileNumber fine{.name = "Quantidade", .decimals = 10, .zero = false};
  const NumberRead r = read_number("0,000125", fine, 1, 1);
  ASSERT_TRUE(r.value) << r.problem;
  EXPECT_EQ(r.exact, "0.000125");
  EXPECT_EQ(read_number("-12,50", kSigned, 1, 1).exact, "-12.50");
  EXPECT_EQ(read_number("0,00000", fine, 1, 1).problem,
            "Linha 1, coluna 1 (Quantidade): o valor deve ser maior que zero.");
  EXPECT_THROW(number_field("1e3", kAmount, 1, 1), std::runtime_error);
}

class ImportFileTest : public voq::test::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    dir_ = fs::temp_directory_path() / ("strict_reader_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override {
    fs::remove_all(dir_);
    SessionTest::TearDown();
  }
  fs::path write(const std::string& name, const std::string& text) {
    std::ofstream(dir_ / name, std::ios::binary) << text;
    return dir_ / name;
  }
  fs::path dir_;
};

TEST_F(ImportFileTest, TheLimitComesFromTheSettingAndAFileAboveItIsNotRead) {
  EXPECT_EQ(import_file_limit(&conn()), kImportLimitDefaultMb * 1024 * 1024);
  Marn_Generic::SaveSetting(conn(), kImportLimitSetting, "N", "1", "", "VoqMarn");
  EXPECT_EQ(import_file_limit(&conn()), 1024u * 1024u);
  for (const char* bad : {"abc", "0", "-5", "1e3", "99999"}) {
    Marn_Generic::SaveSetting(conn(), kImportLimitSetting, "N", bad, "", "VoqMarn");
    EXPECT_EQ(import_file_limit(&conn()), kImportLimitDefaultMb * 1024 * 1024) << bad;
  }
  const fs::path big = write("grande.txt", "");
  fs::resize_file(big, 1024 * 1024 + 1);
  std::string problem;
  EXPECT_FALSE(read_import_file(big, 1024 * 1024, problem));
  EXPECT_EQ(problem,
            "O arquivo grande.txt tem 2 MB, acima do limite de 1 MB dos arquivos importados "
            "(configuração \"ARQUIVO_IMPORTACAO_LIMITE_MB\"). Nada foi lido.");
  LineReader lines(big, 1024 * 1024);
  std::string line;
  EXPECT_FALSE(lines.next(line));
  EXPECT_EQ(lines.problem(), problem);
  EXPECT_THAT(import_file_problem(write("vazio.txt", ""), 10), HasSubstr("está vazio"));
  EXPECT_THAT(import_file_problem(dir_ / "nada.txt", 10), HasSubstr("não existe"));
}

TEST_F(ImportFileTest, LinesComeOneAtATimeWhateverEndsThemAndALongLineIsRefused) {
  LineReader reader(write("linhas.txt", "a\r\nb\rc\n\nd\r\n"), 1024);
  std::vector<std::string> got;
  for (std::string line; reader.next(line);) got.push_back(line);
  EXPECT_EQ(got, (std::vector<std::string>{"a", "b", "c", "", "d"}));
  EXPECT_EQ(reader.number(), 5u);
  EXPECT_EQ(reader.problem(), "");

  LineReader long_line(write("longa.txt", "ok\n" + std::string(100, 'x') + "\n"), 1024, 50);
  std::string line;
  EXPECT_TRUE(long_line.next(line));
  EXPECT_FALSE(long_line.next(line));
  EXPECT_THAT(long_line.problem(), HasSubstr("Linha 2: a linha passa de 50 caracteres"));
}

// Each line is handed over as UTF-8: with "UTF-8" a line that is not is the workstation's 8-bit
// text and the byte-order mark is dropped; another encoding converts every line.
TEST_F(ImportFileTest, EachLineIsHandedOverAsUtf8) {
  const auto lines = [](const fs::path& path, const char* encoding) {
    std::vector<std::string> got;
    each_import_line(path, encoding, [&](std::string& line, std::size_t number) {
      got.push_back(std::to_string(number) + ":" + line);
    });
    return got;
  };
  const fs::path mixed = write("misto.txt",
                               "\xEF\xBB\xBF"
                               "ação\r\nA\xE7\xE3o\n");
  EXPECT_EQ(lines(mixed, "UTF-8"), (std::vector<std::string>{"1:ação", "2:Ação"}));
  const fs::path latin = write("latin.txt", "A\xE7\xE3o\r\n");
  EXPECT_EQ(lines(latin, "CP1252"), (std::vector<std::string>{"1:Ação"}));
  EXPECT_THROW(lines(dir_ / "nada.txt", "UTF-8"), std::runtime_error);
}

}  // namespace
}  // namespace core
