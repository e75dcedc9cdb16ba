// Postponements of an order line through the headless Host: the reason check, the list and
// the reasons offered, removal, and the follow-up reminder with its responsible and
// participants, written in one transaction with the postponement.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>

#include "platform/testing/clock_pin.h"
#include "sales/screens/deliveries/frmSell_Order_Prorrogation_New.h"
#include "sales/tests/sales_flow_fixture.h"

namespace sales::test {
namespace {

using D = frmSell_Order_Prorrogation_New;

class PostponementTest : public SalesFlowTest {
 protected:
  void SetUp() override {
    SalesFlowTest::SetUp();
    clock_.emplace(vb::DateTime::from_parts(2024, 5, 20, 10),
                   std::initializer_list<db::Connection*>{&Session().Connection()});
    Session().UserName = "Ana";
    conn().execute_script(
        "INSERT INTO Employee (empl_pkey, empl_desc, empl_inet_mail) VALUES"
        " ('E1', 'Edu', 'edu@x'), ('E2', 'Lia', 'lia@x'), ('E9', 'Adm', 'adm@x');"
        "INSERT INTO VOQ_User (cuse_pkey, cuse_alia, cuse_desc, cuse_empl_fkey) VALUES"
        " ('U1', 'EDU', 'Edu', 'E1'), ('U2', 'LIA', 'Lia', 'E2'), ('U3', 'SEM', 'Sem', NULL);");
    order("O1", "0000000001", "C1", "S1", 2);
    item("I1", "O1", "P1", 5, 10);
    item("I2", "O1", "P2", 5, 10);
  }
  void TearDown() override {
    dialog_.reset();
    clock_.reset();
    SalesFlowTest::TearDown();
  }
  D& open(const std::string& item) {
    dialog_ = std::make_unique<D>();
    dialog_->SetSeli_Pkey(item);
    return *dialog_;
  }
  // Types the reason and memo and confirms the postponement.
  void add(D& d, const std::string& reason, const std::string& memo = "") {
    d.cboReason.SetText(reason);
    d.txtMemo.SetText(memo);
    host.answer("Confirma registro de prorrogação?", ui::vbYes);
    d.cmdAdd_Click();
  }
  std::string text(const std::string& sql) {
    db::Recordset rs = conn().open(sql);
    return rs.EOF_() ? "<none>" : rs.Fields(0).Value().text_or_empty();
  }
  long count(const std::string& sql) { return conn().open(sql).Fields(0).Value().to_long(); }

  std::optional<voq::test::ClockPin> clock_;
  std::unique_ptr<D> dialog_;
};

TEST_F(PostponementTest, ABlankReasonIsRefused) {
  D& d = open("I1");
  d.cboReason.SetText("   ");
  host.answer("Preencha corretamente o campo de motivo.", ui::vbOK);
  d.cmdAdd_Click();
  EXPECT_EQ(count("SELECT COUNT(*) FROM Sell_Order_Iten_Prorrogation"), 0);
}

TEST_F(PostponementTest, PostponementsAreListedOfferedAndRemoved) {
  D& d = open("I1");
  EXPECT_EQ(d.chkLembrete.Value(), ui::vbUnchecked);
  d.dtpEmissao.SetValue(vb::DateTime::from_parts(2024, 5, 18));
  d.dtpDeli_Date.SetValue(vb::DateTime::from_parts(2024, 5, 1));  // before today: accepted
  add(d, "  Falta de matéria-prima ", " atraso ");
  ASSERT_EQ(d.lvwProrrogacao.ItemCount(), 1);
  const ui::ListItem& row = d.lvwProrrogacao.Item(1);
  EXPECT_EQ(row.Text(), "18/05/2024");
  EXPECT_EQ(row.SubItems(1), "Falta de matéria-prima");
  EXPECT_EQ(row.SubItems(2), "01/05/2024");
  EXPECT_EQ(row.SubItems(3), "atraso");
  EXPECT_EQ(row.SubItems(4), "Ana");
  EXPECT_EQ(text("SELECT soip_cuse_fkey FROM Sell_Order_Iten_Prorrogation"), Session().UserKey);
  EXPECT_EQ(count("SELECT COUNT(*) FROM CRM_Follow_Up"), 0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM Sell_Order_Iten WHERE seli_deli_date IS NULL"), 2);

  // Another line offers each reason once; one of a user since deleted is not listed.
  D& other = open("I2");
  add(other, "Falta de matéria-prima");
  add(other, "Greve");
  conn().execute(
      "INSERT INTO Sell_Order_Iten_Prorrogation (soip_seli_fkey, soip_reason,"
      " soip_cuse_fkey) VALUES ('I2', 'Antigo', 'GONE')");
  D& again = open("I2");
  EXPECT_EQ(again.lvwProrrogacao.ItemCount(), 2);
  ASSERT_EQ(again.cboReason.ListCount(), 3);
  EXPECT_EQ(again.cboReason.List(1), "Falta de matéria-prima");

  again.lvwProrrogacao.Item(1).SetSelected(true);
  host.answer("Confirma exclusão do evento?", ui::vbNo);
  again.cmdRemove_Click();
  EXPECT_EQ(again.lvwProrrogacao.ItemCount(), 2);
  host.answer("Confirma exclusão do evento?", ui::vbYes);
  again.cmdRemove_Click();
  EXPECT_EQ(again.lvwProrrogacao.ItemCount(), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM Sell_Order_Iten_Prorrogation WHERE soip_seli_fkey ="
                  " 'I2'"),
            2);
}

struct ReminderCase {
  const char* name;
  const char* creator;
  const char* changer;
  const char* admin;
  const char* responsible;
  const char* participant;  // "" for none
  long alerts;
};
void PrintTo(const ReminderCase& c, std::ostream* os) { *os << c.name; }

class PostponementReminderTest : public PostponementTest,
                                 public ::testing::WithParamInterface<ReminderCase> {};

TEST_P(PostponementReminderTest, TheOrdersPeopleAreRemindedOnce) {
  const ReminderCase& c = GetParam();
  conn().execute(
      "UPDATE Sell_Order SET vivi_owne_cuse_fkey = $1, vivi_cuse_fkey = $2,"
      " vivi_adm_empl_fkey = NULLIF($3, '') WHERE vivi_pkey = 'O1'",
      {db::Value(c.creator), db::Value(c.changer), db::Value(c.admin)});
  conn().execute(
      "UPDATE VOQ_Setting SET sett_valu = '1' WHERE sett_pkey = 'VIVI_PRORROGACAO_LEMBRETE'");
  D& d = open("I1");
  ASSERT_EQ(d.chkLembrete.Value(), ui::vbChecked);
  d.dtpDeli_Date.SetValue(vb::DateTime::from_parts(2024, 6, 30));
  add(d, "Greve", "sem transporte");
  EXPECT_EQ(text("SELECT crmf_assunto FROM CRM_Follow_Up"),
            "VOQMARN 5.0: ATENÇÃO! O item 000001 - Parafuso foi prorrogado!");
  EXPECT_EQ(text("SELECT crmf_owner_cuse_fkey || '|' || crmf_vivi_fkey || '|' || crmf_cust_fkey"
                 " || '|' || crmf_prioridade || '|' || crmf_data_inicio::text || '|' ||"
                 " crmf_data_termino::text FROM CRM_Follow_Up"),
            "0000000000|O1|C1|A|2024-05-20 00:00:00|2024-05-21 00:00:00");
  EXPECT_EQ(text("SELECT COALESCE(crmf_para_empl_fkey, '') FROM CRM_Follow_Up"), c.responsible);
  EXPECT_EQ(text("SELECT COALESCE(string_agg(crmp_empl_fkey || ':' || crmp_mail, ','), '')"
                 " FROM CRM_Follow_Up_Participantes"),
            c.participant);
  EXPECT_EQ(count("SELECT COUNT(*) FROM CRM_Follow_Up_Alert"), c.alerts);
  const std::string memo = text("SELECT crmf_memo FROM CRM_Follow_Up");
  EXPECT_NE(memo.find("Prorrogado Para....: 30/06/2024\r\nObservações........: sem transporte"),
            std::string::npos)
      << memo;
}

INSTANTIATE_TEST_SUITE_P(
    People, PostponementReminderTest,
    ::testing::Values(ReminderCase{"AdministrativeEmployeeAlone", "U1", "U2", "E9", "E9", "", 1},
                      ReminderCase{"SameCreatorAndChanger", "U1", "U1", "", "E1", "", 1},
                      ReminderCase{"ChangerTakesPart", "U1", "U2", "", "E1", "E2:lia@x", 2},
                      ReminderCase{"ChangerWithoutEmployee", "U1", "U3", "", "E1", "", 1}),
    [](const auto& info) { return std::string(info.param.name); });

// The postponement and its reminder are one unit: a reminder that cannot be written leaves
// no postponement either.
TEST_F(PostponementTest, AFailedReminderKeepsNoPostponement) {
  conn().execute("ALTER TABLE CRM_Follow_Up ADD CONSTRAINT refuse_all CHECK (false) NOT VALID");
  D& d = open("I1");
  d.chkLembrete.SetValue(ui::vbChecked);
  d.cboReason.SetText("Greve");
  host.answer("Confirma registro de prorrogação?", ui::vbYes);
  host.answer(ui::vbOK);  // the error shown
  d.cmdAdd_Click();
  EXPECT_EQ(count("SELECT COUNT(*) FROM Sell_Order_Iten_Prorrogation"), 0);
  EXPECT_EQ(d.lvwProrrogacao.ItemCount(), 0);
}

}  // namespace
}  // namespace sales::test
