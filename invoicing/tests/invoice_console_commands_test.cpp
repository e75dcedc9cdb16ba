#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "core/session/session_context.h"
#include "invoicing/screens/console/console_commands.h"
#include "invoicing/tests/invoice_console_fixture.h"
#include "platform/testing/clock_pin.h"

namespace invoicing::console {
namespace {

// Rights granted by name, and the ones asked.
struct FakeRights {
  std::set<std::string> granted;
  std::vector<std::string> asked;
  RightCheck check() {
    return [this](const std::string& f) {
      asked.push_back(f);
      return granted.count(f) > 0;
    };
  }
};
const std::set<std::string> kAllRights = {"DETALHAR NOTA FISCAL", "CANCELAR NOTA FISCAL",
                                          "EXCLUIR NOTA FISCAL", "REIMPRIMIR NOTA FISCAL",
                                          "DESPACHAR NOTA FISCAL"};

std::set<int> enabled(const CommandStates& s) {
  std::set<int> on;
  for (const auto& [id, state] : s.enabled)
    if (state) on.insert(id);
  return on;
}

struct StateCase {
  const char* name;
  ConsolePage page;
  SelectedDocument row;
  int marked;
  std::set<std::string> rights;
  std::set<int> on;
};

class CommandStateTest : public ::testing::TestWithParam<StateCase> {};

TEST_P(CommandStateTest, EnablesWhatThePageRowMarksAndRightsAllow) {
  const StateCase& c = GetParam();
  FakeRights rights{c.rights, {}};
  CommandStates states;
  for (auto& [id, state] : states.enabled) state = true;  // whatever the last run left
  Atualizar_Comandos(c.page, c.row, c.marked, rights.check(), states);
  EXPECT_EQ(enabled(states), c.on);
}

const SelectedDocument kPrinted{true,    true,     "Impressa ou Autorizada", "NÃO", "135",
                                "a.xml", "55-NF-e"};
const SelectedDocument kCancelled{true, true, "Cancelada", "SIM", "135", "a.xml", "55-NF-e"};
const SelectedDocument kCoupon{true, true, "Impressa ou Autorizada", "SIM", "", "", "2D-ECF"};

INSTANTIATE_TEST_SUITE_P(
    Rows, CommandStateTest,
    ::testing::Values(
        StateCase{"NoRow", ConsolePage::Documents, {}, 3, kAllRights, {110}},
        StateCase{"GroupHeading", ConsolePage::Items, {true, false}, 0, kAllRights, {110}},
        StateCase{"PrintedDocument",
                  ConsolePage::Documents,
                  kPrinted,
                  0,
                  kAllRights,
                  {10, 20, 27, 30, 45, 50, 55, 56, 58, 60, 70, 80, 110}},
        StateCase{"PrintedWithoutRights",
                  ConsolePage::Documents,
                  kPrinted,
                  0,
                  {},
                  {27, 45, 50, 55, 56, 58, 60, 80, 110}},
        StateCase{"CancelledDocument",
                  ConsolePage::Documents,
                  kCancelled,
                  0,
                  kAllRights,
                  {10, 25, 27, 50, 55, 56, 58, 60, 110}},
        StateCase{"CouponWithoutElectronicData",
                  ConsolePage::Documents,
                  kCoupon,
                  0,
                  {},
                  {27, 40, 45, 50, 60, 80, 110}},
        StateCase{
            "MarkedDocuments", ConsolePage::Documents, kPrinted, 2, kAllRights, {55, 80, 110}},
        StateCase{"ItemOfPrintedDocument",
                  ConsolePage::Items,
                  kPrinted,
                  0,
                  kAllRights,
                  {10, 30, 47, 50, 70, 80, 85, 110}},
        StateCase{"MarkedItems", ConsolePage::Items, kCancelled, 1, kAllRights, {47, 85, 110}}),
    [](const ::testing::TestParamInfo<StateCase>& info) { return info.param.name; });

TEST(CommandStatesTest, SatCaptionFollowsTheSelectedRowAndOtherPagesKeepStates) {
  FakeRights rights{kAllRights, {}};
  CommandStates states;
  SelectedDocument sat{true, true, "Impressa ou Autorizada", "NÃO", "", "cfe.xml", "59-SAT"};
  Atualizar_Comandos(ConsolePage::Documents, sat, 0, rights.check(), states);
  EXPECT_EQ(states.print_caption, "Imprimir SAT");
  EXPECT_EQ(states.print_description, "Reimprimir CF-e SAT selecionado");
  EXPECT_TRUE(states.on(kCmdDanfe));
  EXPECT_FALSE(states.on(kCmdXmlOutros));
  const auto before = states.enabled;
  Atualizar_Comandos(ConsolePage::Analyses, sat, 0, rights.check(), states);
  EXPECT_EQ(states.print_caption, "Imprimir DANFE");
  EXPECT_EQ(states.enabled, before);
  Atualizar_Comandos(ConsolePage::Documents, kPrinted, 0, rights.check(), states);
  EXPECT_EQ(states.print_caption, "Imprimir DANFE");
  // A cancelled document asks the deletion right and never the cancellation right.
  rights.asked.clear();
  Atualizar_Comandos(ConsolePage::Documents, kCancelled, 0, rights.check(), states);
  EXPECT_EQ(rights.asked,
            (std::vector<std::string>{"DETALHAR NOTA FISCAL", "EXCLUIR NOTA FISCAL"}));
}

class ConsoleCommandsTest : public invoicing::test::InvoiceConsoleTest {};

TEST_F(ConsoleCommandsTest, NoteTypeChangesEveryDocumentInOneTransaction) {
  doc({.key = "A", .number = "1"});
  doc({.key = "B", .number = "2"});
  conn().execute("INSERT INTO Sell_Order_Position (sopo_pkey, sopo_desc) VALUES ('T1', 'Tipo')");
  BulkResult r = change_note_type({"A", "B", "GONE"}, std::string("T1"));
  EXPECT_EQ(r.changed, 2);
  EXPECT_EQ(r.missing, std::vector<std::string>{"GONE"});
  EXPECT_EQ(scalar("SELECT string_agg(fiou_sopo_fkey, ',' ORDER BY fiou_pkey) FROM"
                   " Fiscal_Document_Out"),
            "T1,T1");
  change_note_type({"A"}, std::nullopt);
  EXPECT_EQ(scalar("SELECT count(*) FROM Fiscal_Document_Out WHERE fiou_sopo_fkey IS NULL"), "1");
}

TEST_F(ConsoleCommandsTest, RealExitRefusesADayBeforeIssueAndRecordsTheUser) {
  doc({.key = "A", .number = "0000000001", .date = vb::DateTime::from_parts(2024, 3, 5, 15)});
  doc({.key = "B", .number = "0000000002", .date = vb::DateTime::from_parts(2024, 3, 4)});
  doc({.key = "C", .number = "0000000003", .date = vb::DateTime::from_parts(2024, 3, 6)});
  conn().execute("INSERT INTO Fiscal_Document_Out_Ex (fiex_fiou_fkey) VALUES ('A'), ('C')");
  const vb::DateTime exit = vb::DateTime::from_parts(2024, 3, 5, 9, 30);

  BulkResult refused = change_real_exit({"A", "B", "C"}, exit, "0000000009");
  EXPECT_EQ(refused.refused_number, "0000000003");
  EXPECT_EQ(refused.changed, 0);
  EXPECT_EQ(scalar("SELECT count(*) FROM Fiscal_Document_Out_Ex WHERE fiex_data_saida_real IS NOT"
                   " NULL"),
            "0");

  // The issue day itself passes, at an earlier hour; B had no extension row and gets one.
  BulkResult done = change_real_exit({"A", "B"}, exit, "0000000009");
  EXPECT_EQ(done.changed, 2);
  EXPECT_EQ(scalar("SELECT count(*) FROM Fiscal_Document_Out_Ex WHERE fiex_data_saida_real ="
                   " '2024-03-05 09:30'"),
            "2");
  EXPECT_EQ(scalar("SELECT string_agg(fiou_despacho_cuse_fkey, ',' ORDER BY fiou_pkey) FROM"
                   " Fiscal_Document_Out WHERE fiou_despacho_datetime IS NOT NULL"),
            "0000000009,0000000009");
  EXPECT_EQ(change_real_exit({"A", "GONE"}, exit, "0000000009").missing,
            std::vector<std::string>{"GONE"});
}

class CouponNoteTest : public invoicing::test::InvoiceConsoleTest {
 protected:
  void SetUp() override {
    InvoiceConsoleTest::SetUp();
    conn().execute_script(
        "INSERT INTO Moviment_Type (moty_pkey, moty_desc, moty_ecf_nf, moty_cfop_desc,"
        " moty_cfop_code, moty_cfop_oust) VALUES ('ECFNF', 'NF de cupom', 1, 'VENDA', '5929',"
        " '6929');"
        "INSERT INTO Fiscal_Classification (clas_pkey) VALUES ('5929'), ('6929'), ('5405') ON"
        " CONFLICT DO NOTHING");
    doc({.key = "CUP",
         .number = "123",
         .date = vb::DateTime::from_parts(2024, 3, 5),
         .series = "E",
         .state = "sp"});
    conn().execute("UPDATE Fiscal_Document_Out SET fiou_memo = 'Obs.' WHERE fiou_pkey = 'CUP'");
    item("CUP", "CUP1", "P1", 1.5, 1.23456, "5405");
    item("CUP", "CUP2", "P1", 2, 3, "5405");  // the same product twice
    conn().execute(
        "INSERT INTO Account_ToReceive (tore_pkey, tore_fiou_fkey) VALUES ('T1', 'CUP'), ('T2',"
        " 'CUP')");
  }
};

TEST_F(CouponNoteTest, ReleasesOneNoteWithItemsAndReceivablesAndRefusesASecond) {
  const auto type = coupon_movement_type();
  ASSERT_TRUE(type);
  EXPECT_EQ(coupon_note_series().size(), 1u);  // the coupon series is no choice
  const CouponNoteResult r = release_coupon_note("CUP", "1", *type);
  ASSERT_TRUE(r.refused.empty()) << r.refused;
  EXPECT_EQ(
      scalar("SELECT fiou_stat || '|' || COALESCE(fiou_docu_numb, '-') || '|' || fiou_moty_fkey"
             " || '|' || fiou_clas_fkey || '|' || fiou_seri || '|' || fiou_memo || '|' ||"
             " fiou_nfe_tipo_emissao || '|' || fiou_nfe_ambiente FROM Fiscal_Document_Out"
             " WHERE fiou_pkey = '" +
             r.note_key + "'"),
      "2|-|ECFNF|5929|1|Venda sob Cupom Fiscal numero 123 emitido em 05/03/2024. Obs.|1|2");
  EXPECT_EQ(scalar("SELECT string_agg(trim_scale(fiot_unit_pric) || ':' || fiot_clas_fkey, ','"
                   " ORDER BY fiot_sequ) FROM Fiscal_Document_Out_Item WHERE fiot_fiou_fkey = '" +
                   r.note_key + "'"),
            "1.2346:5929,3:5929");
  EXPECT_EQ(scalar("SELECT string_agg(DISTINCT tore_fiou_fkey, ',') FROM Account_ToReceive"),
            r.note_key);
  EXPECT_EQ(scalar("SELECT fiou_stat FROM Fiscal_Document_Out WHERE fiou_pkey = 'CUP'"), "4");

  const CouponNoteResult again = release_coupon_note("CUP", "1", *type);
  EXPECT_EQ(again.refused, "Já existe uma nota fiscal liberada para este cupom fiscal.");
  EXPECT_EQ(scalar("SELECT count(*) FROM Fiscal_Document_Out"), "2");
  EXPECT_EQ(release_coupon_note("A-NOTE", "1", *type).refused,
            "O documento selecionado não é um cupom fiscal.");
}

TEST_F(CouponNoteTest, AnotherStateTakesTheOutOfStateCfopAndNoMovementTypeIsNoNote) {
  conn().execute("UPDATE Fiscal_Document_Out SET fiou_deli_stat = 'RJ' WHERE fiou_pkey = 'CUP'");
  const auto r = release_coupon_note("CUP", "1", *coupon_movement_type());
  EXPECT_EQ(scalar("SELECT fiou_clas_fkey FROM Fiscal_Document_Out WHERE fiou_pkey = '" +
                   r.note_key + "'"),
            "6929");
  conn().execute("UPDATE Moviment_Type SET moty_ecf_nf = 0");
  EXPECT_FALSE(coupon_movement_type());
}

class LastInvoicingTest : public invoicing::test::InvoiceConsoleTest {
 protected:
  void sale(const std::string& key, vb::DateTime date, const std::string& customer = "01000001") {
    doc({.key = key, .number = key, .date = date, .customer = customer});
    item(key, key + "1", "P1", 1, 10);
  }
  std::string days(const std::string& run) {
    db::Recordset rs = open_last_invoicings(run);
    std::string out;
    for (; !rs.EOF_(); rs.MoveNext()) out += field_text(rs, 6) + ":" + field_text(rs, 9) + " ";
    return out;
  }
};

TEST_F(LastInvoicingTest, CountsDaysBetweenSalesAndKeepsOtherRunsRows) {
  // Another run's rows of the last day stay; the server's day is pinned.
  const voq::test::ClockPin clock(vb::DateTime::from_parts(2024, 3, 31, 23, 30),
                                  {&Session().Connection()});
  sale("N1", vb::DateTime::from_parts(2024, 1, 1));
  sale("N2", vb::DateTime::from_parts(2024, 2, 15));
  sale("N3", vb::DateTime::from_parts(2024, 3, 16, 8));
  sale("N4", vb::DateTime::from_parts(2024, 3, 16, 9));  // the same day is no earlier sale
  conn().execute(
      "INSERT INTO Report_Ultimo_Faturamento (rpuf_run, rpuf_cust_fkey, rpuf_fiot_fkey,"
      " rpuf_regi_date) VALUES ('OTHER', '01000001', 'N11', GETDATE())");
  const Conditions all;
  EXPECT_EQ(sales_pairs(all), 1);
  const std::string run = write_last_invoicings(all, all, 3);
  EXPECT_EQ(days(run), "N4:30 N3:0 N2:30 ");

  // Only March in the period: the newest still counts back to February.
  FilterPanel march;
  march.period_start = vb::DateTime::from_parts(2024, 3, 1);
  march.period_end = vb::DateTime::from_parts(2024, 3, 31);
  march.page = ConsolePage::Analyses;
  const std::string second =
      write_last_invoicings(Montar_Filtro(march), Montar_Filtro(march, {.skip_period = true}), 1);
  EXPECT_EQ(days(second), "N4:30 ");
  EXPECT_EQ(scalar("SELECT string_agg(DISTINCT rpuf_run, ',') FROM Report_Ultimo_Faturamento"
                   " WHERE rpuf_run <> '" +
                   second + "'"),
            "OTHER");  // the session's earlier run is gone, another's stays
}

TEST(LastInvoicingCountTest, ReadsTheTypedNumberLikeTheInputBox) {
  const std::vector<std::pair<std::string, std::optional<int>>> cases = {
      {"2", 2},  {"2,5", 2}, {"3.5", 4},    {"1.000", 1}, {"7 notas", 7},  {"", {}},
      {"0", {}}, {"-3", {}}, {"40000", {}}, {"abc", {}},  {"32767", 32767}};
  for (const auto& [typed, n] : cases) EXPECT_EQ(last_invoicing_count(typed), n) << typed;
}

TEST_F(ConsoleCommandsTest, XmlFilesReportEachDocumentsOutcome) {
  doc({.key = "X1", .number = "1"});
  doc({.key = "X2", .number = "2"});
  conn().execute(
      "UPDATE Fiscal_Document_Out SET fiou_nfe_xml = '<NFe>ç</NFe>', fiou_nfe_xml_filename ="
      " ' 351-nfe.xml ' WHERE fiou_pkey = 'X1'");
  const auto folder = std::filesystem::temp_directory_path() / ("voq-xml-" + database_name());
  std::filesystem::create_directories(folder);
  const auto outcomes = save_xml_files({"X1", "X2"}, folder.string());
  ASSERT_EQ(outcomes.size(), 2u);
  EXPECT_TRUE(outcomes[0].written);
  EXPECT_FALSE(outcomes[1].written);
  std::ifstream in(folder / "351-nfe.xml");
  std::string first;
  std::getline(in, first);
  EXPECT_EQ(first.rfind("<?xml version=\"1.0\" encoding=\"utf-8\"?>", 0), 0u);
  EXPECT_NE(failed_files_text(outcomes).find("Nota X2"), std::string::npos);
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace invoicing::console
