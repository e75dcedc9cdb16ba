// The settings editor's look-up fields: a typed code is padded or not, looked up by the key its
// member composes (with the member's nature condition) and stored with the member's prefix only
// while a record is named; a search request goes through the session's search hook, fills the
// code from the record's code column, and a cancelled or missing search changes nothing but
// still leaves the changes pending.
#include "shell/screens/settings_pages/settings_lookup.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/tests/session_test.h"
#include "platform/ui/form.h"
#include "platform/ui_test/test_host.h"
#include "shell/screens/settings_pages/frmControl_Panel_Settings.h"
#include "shell/tests/settings_services.h"

namespace {

// A form with one field per member, as the pages name them.
class LookupForm : public ui::Form {
 public:
  LookupForm() : ui::Form("frmLookupTest") {
    for (const shell::LookupMember& m : shell::lookup_members()) {
      fields[std::string(m.key)] =
          std::make_unique<ui::CodeDescription>(this, "per_" + std::string(m.key));
    }
  }
  std::map<std::string, std::unique_ptr<ui::CodeDescription>> fields;
};

class SettingsLookupTest : public voq::test::SessionTest {
 protected:
  void SetUp() override {
    Session() = SessionContext{};
    SessionTest::SetUp();
    shell_test::install_settings_lists();
    conn().execute(
        "INSERT INTO cash_flow (cafl_pkey, cafl_code, cafl_desc, cafl_natu) VALUES"
        " ('010010001', '0001', 'RECEITA DE VENDAS', 'I'),"
        " ('010010002', '0002', 'DESPESAS GERAIS', 'D'),"
        " ('0100112', '12', 'RECEITA AVULSA', 'I');"
        "INSERT INTO carrier VALUES ('010007', '0007', 'TRANSPORTES RAPIDO');"
        "INSERT INTO installmenting VALUES ('013', '3', 'A VISTA'), ('01003', '003', 'TRINTA');"
        "INSERT INTO Employee (empl_pkey, empl_code, empl_desc)"
        " VALUES ('010010000012', '0000012', 'JOAO DA SILVA')");
    for (auto& [key, field] : form.fields) shell::bind_lookup(*field, editor);
  }
  ui::CodeDescription& field(const std::string& key) { return *form.fields.at(key); }
  void stored(const std::string& key, const std::string& value) {
    conn().execute(
        "INSERT INTO VOQ_Setting (sett_pkey, sett_valu) VALUES ($1, $2)"
        " ON CONFLICT (upper(sett_pkey::text), btrim(coalesce(sett_site::text, '')))"
        " DO UPDATE SET sett_valu = excluded.sett_valu",
        {db::Value(key), db::Value(value)});
  }

  ui_test::TestHost host;
  frmControl_Panel_Settings editor;
  LookupForm form;
};

struct TypedCase {
  const char* key;
  const char* typed;
  const char* code;         // shown after the look-up
  const char* description;  // "" when no record is named
  const char* stored;       // what the editor saves
};

TEST_F(SettingsLookupTest, TypedCodeIsPaddedLookedUpAndStoredByItsMember) {
  const TypedCase cases[] = {
      // Padded to the code width, income accounts only.
      {"CASH_FLOW_DEFAULT", "1", "0001", "RECEITA DE VENDAS", "010010001"},
      {"CASH_FLOW_DEFAULT", "2", "0002", "", ""},  // an expense account
      {"FINA_CAFL_JUROS_AVULSO", "12", "0012", "", ""},
      {"FINA_DEVO_CHEQUE_CAFL_TORE", "0001", "0001", "RECEITA DE VENDAS", "010010001"},
      // Expense accounts only.
      {"CASH_FLOW_DEFAULT_TOPA", "2", "0002", "DESPESAS GERAIS", "010010002"},
      {"CASH_FLOW_DEFAULT_TOPA", "1", "0001", "", ""},
      {"FINA_DEVO_CHEQUE_CAFL_TOPA", "2", "0002", "DESPESAS GERAIS", "010010002"},
      {"VIVI_CAFL_PARTICIPANTE_DEF", "1", "0001", "", ""},
      // Any nature; stored as the company code and the account's code.
      {"BUYO_CAFL_DEFAULT", "1", "0001", "RECEITA DE VENDAS", "010001"},
      {"BUYO_CAFL_DEFAULT", "2", "0002", "DESPESAS GERAIS", "010002"},
      // Looked up exactly as typed.
      {"FATURAMENTO_ISOLAR_ST_CAFL_PKEY", "12", "12", "RECEITA AVULSA", "0100112"},
      {"FATURAMENTO_ISOLAR_ST_CAFL_PKEY", "1", "1", "", ""},
      {"OS_CAFL_RECEBER", "12", "12", "RECEITA AVULSA", "0100112"},
      {"OS_CAFL_RECEBER", "0001", "0001", "RECEITA DE VENDAS", "010010001"},
      // Company and code.
      {"BUYO_CARR_DEFAULT", "7", "0007", "TRANSPORTES RAPIDO", "010007"},
      {"BUYO_TALL_DEFAULT", "3", "3", "A VISTA", "013"},
      {"BUYO_TALL_DEFAULT", "003", "003", "TRINTA", "01003"},
      // Employees: seven characters.
      {"VIVI_REMIND_NO_PROR_EMPL", "12", "0000012", "JOAO DA SILVA", "010010000012"},
      // Blanks are no code, whatever the padding.
      {"CASH_FLOW_DEFAULT", "  ", "", "", ""},
      {"BUYO_TALL_DEFAULT", " ", "", "", ""},
  };
  for (const TypedCase& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " typed " + c.typed);
    ui::CodeDescription& f = field(c.key);
    f.ClearField();
    f.SetCode(c.typed);
    f.RaiseLookup(ui::kLookupCode);
    EXPECT_EQ(f.Code(), c.code);
    EXPECT_EQ(f.Description(), c.description);
    EXPECT_EQ(f.Found(), *c.description != '\0');
    EXPECT_EQ(shell::lookup_value(f), c.stored);
  }
}

TEST_F(SettingsLookupTest, StoredValueLoadsWithoutItsPrefix) {
  struct Case {
    const char* key;
    const char* stored;
    const char* code;
    const char* description;
  } cases[] = {
      {"CASH_FLOW_DEFAULT", "010010001", "0001", "RECEITA DE VENDAS"},
      {"BUYO_CAFL_DEFAULT", "010002", "0002", "DESPESAS GERAIS"},
      {"BUYO_TALL_DEFAULT", "013", "3", "A VISTA"},
      {"VIVI_REMIND_NO_PROR_EMPL", "010010000012", "0000012", "JOAO DA SILVA"},
      // A deleted account keeps its code and names no record, so it is saved empty.
      {"OS_CAFL_RECEBER", "010019999", "9999", ""},
      {"FINA_CAFL_MULTA_AVULSO", "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    stored(c.key, c.stored);
    ui::CodeDescription& f = field(c.key);
    shell::load_lookup(f);
    EXPECT_EQ(f.Code(), c.code);
    EXPECT_EQ(f.Description(), c.description);
    EXPECT_EQ(shell::lookup_value(f), *c.description ? c.stored : "");
  }
}

TEST_F(SettingsLookupTest, SearchGoesThroughTheHookAndFillsTheRecordsCode) {
  std::vector<shell::LookupSearchRequest> asked;
  std::string answer = "010010001";
  shell::set_lookup_search([&](const shell::LookupSearchRequest& r) {
    asked.push_back(r);
    return answer;
  });
  form.Show();

  ui::CodeDescription& f = field("CASH_FLOW_DEFAULT");
  f.user_search();
  EXPECT_EQ(f.Code(), "0001");  // the account's code, not its key
  EXPECT_EQ(f.Description(), "RECEITA DE VENDAS");
  EXPECT_EQ(f.Key(), "010010001");
  EXPECT_EQ(shell::lookup_value(f), "010010001");
  EXPECT_TRUE(editor.pending());

  // Cancelled: the field stays as it was, and the changes are still pending.
  editor.SetPendingChanges(false);
  answer.clear();
  f.user_search();
  EXPECT_EQ(f.Code(), "0001");
  EXPECT_EQ(f.Description(), "RECEITA DE VENDAS");
  EXPECT_TRUE(editor.pending());

  answer = "010007";
  field("BUYO_CARR_DEFAULT").user_search();
  EXPECT_EQ(field("BUYO_CARR_DEFAULT").Code(), "0007");
  EXPECT_EQ(shell::lookup_value(field("BUYO_CARR_DEFAULT")), "010007");
  answer = "010010002";
  field("BUYO_CAFL_DEFAULT").user_search();
  EXPECT_EQ(shell::lookup_value(field("BUYO_CAFL_DEFAULT")), "010002");

  ASSERT_EQ(asked.size(), 4u);
  EXPECT_EQ(asked[0].kind, shell::LookupSearchKind::CashFlowTree);
  EXPECT_EQ(asked[0].nature, shell::kCashFlowIncome);
  EXPECT_EQ(asked[2].kind, shell::LookupSearchKind::Generic);
  EXPECT_EQ(asked[2].table, "carrier");
  EXPECT_EQ(asked[2].search_field, "carr_desc");
  EXPECT_EQ(asked[2].return_field, "carr_pkey");
  EXPECT_EQ(asked[3].nature, shell::kCashFlowExpense);
}

TEST_F(SettingsLookupTest, WithoutASearchTheUserIsToldAndNothingChanges) {
  form.Show();
  ui::CodeDescription& f = field("BUYO_TALL_DEFAULT");
  f.SetCode("3");
  f.RaiseLookup(ui::kLookupCode);
  editor.SetPendingChanges(false);
  host.answer(shell::kLookupSearchMissingText, ui::vbOK);
  f.user_search();
  EXPECT_EQ(f.Code(), "3");
  EXPECT_EQ(f.Description(), "A VISTA");
  EXPECT_TRUE(editor.pending());
}

TEST_F(SettingsLookupTest, ClearingAFieldLeavesChangesPending) {
  for (const shell::LookupMember& m : shell::lookup_members()) {
    SCOPED_TRACE(m.key);
    ui::CodeDescription& f = field(std::string(m.key));
    f.SetCode("1");
    editor.SetPendingChanges(false);
    f.ClearField();
    EXPECT_TRUE(editor.pending());
    EXPECT_EQ(shell::lookup_value(f), "");
  }
}

}  // namespace
