// The purchasing, stock, inbound, invoicing, service-order and finance pages of the settings
// editor: every key loads into its field without leaving changes pending and is written back by
// the next save with its type letter and description; lists offer the rows their flags select,
// in order, and keep a stored code that left them rather than emptying it; list values are the
// records' whole keys.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/settings/settings_catalog.h"
#include "core/tests/session_test.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui/lookup_field.h"
#include "platform/ui/option_button.h"
#include "platform/ui_test/test_host.h"
#include "shell/screens/settings_pages/frmControl_Panel_Settings.h"
#include "shell/tests/settings_services.h"

namespace {

class StockFinancePagesTest : public voq::test::SessionTest {
 protected:
  void SetUp() override {
    Session() = SessionContext{};
    SessionTest::SetUp();
    shell_test::install_settings_lists();
    Session().UserKey = "0000000007";
    conn().execute(
        "INSERT INTO Moviment_Type (moty_pkey, moty_code, moty_desc, moty_entrada_notas) VALUES"
        " ('010102', '0102', 'COMPRA PARA REVENDA', true),"
        " ('010101', '0101', 'COMPRA PARA CONSUMO', true),"
        " ('015102', '5102', 'VENDA DE MERCADORIA', false),"
        " ('010199', '0199', 'SEM MARCA', NULL);"
        "INSERT INTO Almoxarifados (almx_pkey, almx_desc, almx_recebimento, almx_terceiros,"
        "                           almx_quarentena) VALUES"
        " ('ALMX01', 'DEPÓSITO CENTRAL', true, false, false),"
        " ('{ALMX02}', 'ALMOXARIFADO FÁBRICA', true, NULL, NULL),"
        " ('ALMX03', 'TERCEIROS', false, true, false),"
        " ('ALMX04', 'QUARENTENA', true, false, true),"
        " ('ALMX05', 'RESTRITO', true, false, false),"
        " ('ALMX06', 'DO USUÁRIO', false, false, false);"
        "INSERT INTO Almoxarifados_Usuario VALUES ('ALMX05', '0000000001'),"
        " ('ALMX06', '0000000007');"
        "INSERT INTO cash_flow (cafl_pkey, cafl_code, cafl_desc, cafl_natu) VALUES"
        " ('010010001', '0001', 'RECEITA DE VENDAS', 'I'),"
        " ('010010002', '0002', 'DESPESAS GERAIS', 'D');"
        "INSERT INTO carrier VALUES ('010007', '0007', 'TRANSPORTES RAPIDO');"
        "INSERT INTO Moviment_Finance_Type (mofi_pkey, mofi_code, mofi_desc, mofi_stat,"
        "   mofi_quit, mofi_gera_banco, mofi_valo_liquid) VALUES"
        " ('010010', '0010', 'BAIXA BANCARIA', 0, true, true, 0),"
        " ('010011', '0011', 'BAIXA EM CARTEIRA', 0, true, NULL, -1),"
        " ('010012', '0012', 'ACRESCIMO', 0, false, false, 1),"
        " ('010013', '0013', 'ABATIMENTO', 0, NULL, false, -1),"
        " ('010014', '0014', 'NEUTRO', 0, false, false, 0),"
        " ('010015', '0015', 'ACRESCIMO INATIVO', 1, false, false, 1),"
        " ('010016', '0016', 'A JUROS', 0, false, true, 1);"
        "INSERT INTO Account_Payment_Type VALUES ('02C', '02', 'CARTAO CREDITO', true),"
        " ('01D', '01', 'CARTAO DEBITO', true), ('03X', '03', 'DINHEIRO', false),"
        " ('04N', '04', 'SEM MARCA', NULL), ('105C', '10', 'CARTAO PRESENTE', true);"
        "INSERT INTO Account_Position VALUES ('05', '05', 'DEVOLVIDOS'),"
        " ('0000000001', '01', 'CARTEIRA'), ('09', '09', 'BANCO')");
  }

  void stored(const std::string& key, const std::string& value) {
    conn().execute(
        "INSERT INTO VOQ_Setting (sett_pkey, sett_valu) VALUES ($1, $2)"
        " ON CONFLICT (upper(sett_pkey::text), btrim(coalesce(sett_site::text, '')))"
        " DO UPDATE SET sett_valu = excluded.sett_valu",
        {db::Value(key), db::Value(value)});
  }
  // The row for all branches: value, type letter and description, or "-" when there is none.
  std::string row(std::string_view key) {
    db::Recordset rs = conn().open(
        "SELECT coalesce(sett_valu, '') || '|' || coalesce(sett_type, '') || '|' ||"
        " coalesce(sett_desc, '') || '|' || coalesce(sett_modu, '')"
        " FROM VOQ_Setting WHERE upper(sett_pkey::text) = upper($1) AND sett_site IS NULL",
        {db::Value(std::string(key))});
    return rs.EOF_() ? "-" : rs.Fields(0).Value().text_or_empty();
  }
  std::string value(std::string_view key) {
    const std::string r = row(key);
    return r == "-" ? r : r.substr(0, r.find('|'));
  }
  void drop_part_rows() {
    for (const voq::SettingDeclaration& d : voq::stock_finance_settings()) {
      conn().execute("DELETE FROM VOQ_Setting WHERE upper(sett_pkey::text) = upper($1)",
                     {db::Value(std::string(d.key))});
    }
  }
  std::unique_ptr<frmControl_Panel_Settings> open() {
    auto form = std::make_unique<frmControl_Panel_Settings>();
    form->Load();
    form->Show();
    return form;
  }
  static std::vector<std::string> entries(const ui::ComboBox& combo) {
    std::vector<std::string> out;
    for (int i = 0; i < combo.ListCount(); ++i) {
      out.push_back(combo.List(i) + "=" + ui::key_of(combo, i));
    }
    return out;
  }
  template <class T>
  static T& control(frmControl_Panel_Settings& f, const std::string& name) {
    for (ui::Control* c : f.Controls()) {
      if (c->Name() == name) return *dynamic_cast<T*>(c);
    }
    throw std::runtime_error("no control " + name);
  }
  void save(frmControl_Panel_Settings& f) {
    f.SetPendingChanges(true);
    f.cmdSalvar.user_click();
    ASSERT_FALSE(f.pending()) << "the save failed";
  }

  ui_test::TestHost host;
};

TEST_F(StockFinancePagesTest, WithoutRowsFieldsAreEmptyAndASaveWritesEveryKey) {
  drop_part_rows();
  Session().BranchWarehouseKey = "ALMX01";
  auto f = open();
  EXPECT_FALSE(f->pending());
  EXPECT_EQ(control<ui::CheckBox>(*f, "chk_BUYO_ORDENAR_ITENS").Value(), ui::vbUnchecked);
  EXPECT_EQ(control<ui::ComboBox>(*f, "cbo_BUYO_MOTY_DEFAULT").ListIndex(), 0);
  EXPECT_EQ(control<ui::ComboBox>(*f, "cbo_FINA_MOFI_JUROS").ListIndex(), -1);
  EXPECT_EQ(control<ui::ComboBox>(*f, "cbo_FINA_DEVO_CHEQUE_POSI").ListIndex(), 0);
  EXPECT_TRUE(control<ui::OptionButton>(*f, "optFIIN_LOTE_0").Value());
  EXPECT_EQ(control<ui::TextBox>(*f, "txt_ALMX_LOCK_DAYS").Text(), "0");
  EXPECT_EQ(control<ui::TextBox>(*f, "txt_FATURAMENTO_ISOLAR_ST_DIAS_VENCTO").Text(), "");
  EXPECT_EQ(control<ui::CodeDescription>(*f, "per_CASH_FLOW_DEFAULT").Code(), "");
  EXPECT_EQ(ui::selected_key(control<ui::ComboBox>(*f, "cboAlmoxarifados")), "ALMX01");
  EXPECT_EQ(control<ui::Label>(*f, "lbl_FIIN_LOTE").Caption(),
            "Ex: 144, onde  é a sigla e 144 a sequência.");

  save(*f);
  for (const voq::SettingDeclaration& d : voq::stock_finance_settings()) {
    SCOPED_TRACE(d.key);
    std::string expected = d.type == "N" ? "0" : "";
    if (d.key == "ALMX_DEFA_INCLUSAO_MANUAL_NF") expected = "ALMX01";
    EXPECT_EQ(row(d.key),
              expected + "|" + std::string(d.type) + "|" + std::string(d.description) + "|VoqMarn");
  }
}

struct RoundTrip {
  const char* key;
  const char* stored;
  const char* saved;  // by a save that touched nothing on these pages
};

TEST_F(StockFinancePagesTest, StoredValuesComeBackFromASaveThatChangedNothing) {
  const RoundTrip cases[] = {
      // Switches: exactly "1" ticks (the reader trims).
      {"BUYO_ORDENAR_ITENS", " 1 ", "1"},
      {"FIIN_NO_F6", "S", "0"},
      {"STOCK_LOCK_RETR", "-1", "0"},
      {"OS_LOCK_REGI_DATE", "1", "1"},
      {"FATURAMENTO_ISOLAR_ST", "1", "1"},
      // Batch numbering: an unknown option comes back as the first.
      {"FIIN_LOTE_AUTO", "3", "0"},
      {"FIIN_LOTE_AUTO_SIGLA", "LT", "LT"},
      // Numbers in the regional form, cut to two decimals.
      {"ALMX_LOCK_DAYS", "15", "15"},
      {"FATURAMENTO_PARCELA_MINIMA", "150.50", "150,5"},
      {"FATURAMENTO_ISOLAR_ST_DIAS_VENCTO", "30", "30"},
      // Lists hold the records' keys; a key no longer listed is kept.
      {"BUYO_MOTY_DEFAULT", "010101", "010101"},
      {"BUYO_MOTY_DEFAULT", "015102", "015102"},  // no longer for inbound documents
      {"BUYO_ALMX_DEFAULT", "almx01", "ALMX01"},
      {"BUYO_ALMX_DEFAULT", "ALMX03", "ALMX03"},  // no longer receiving
      {"ALMX_DEFA_INCLUSAO_MANUAL_NF", "ALMX02", "ALMX02"},
      {"ALMX_DEFA_INCLUSAO_MANUAL_NF", "ALMX04", "ALMX04"},  // now quarantine
      {"FINA_MOFI_JUROS", "010016", "010016"},
      {"FINA_MOFI_MULTA", "010016", "010016"},
      {"FINA_MOFI_DESCONTO", "010015", "010015"},  // inactive
      {"FINA_BAIXA_CARTAO", "01D", "01D"},
      {"FINA_BAIXA_CARTAO", "03X", "03X"},    // not a card
      {"FINA_BAIXA_CARTAO", "105C", "105C"},  // a longer key is stored whole
      {"FINA_DEVO_CHEQUE_POSI", "05", "05"},
      {"FINA_DEVO_CHEQUE_POSI", "0000000001", "0000000001"},
      // Look-ups: stored with their prefix while the record exists.
      {"BUYO_CAFL_DEFAULT", "010002", "010002"},
      {"BUYO_CARR_DEFAULT", "010007", "010007"},
      {"CASH_FLOW_DEFAULT", "010010001", "010010001"},
      {"CASH_FLOW_DEFAULT_TOPA", "010010002", "010010002"},
      {"FINA_CAFL_JUROS_AVULSO", "010010002", ""},  // an expense account
      {"OS_CAFL_RECEBER", "010019999", ""},         // deleted
      // Free texts.
      {"FINA_HIST_TRANSF", "  H12  ", "H12"},
      {"SMS_OSER_NOVO", "  OS @OS_NUMERO aberta em @FILIAL_APELIDO  ",
       "OS @OS_NUMERO aberta em @FILIAL_APELIDO"},
  };
  for (const RoundTrip& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " stored as [" + c.stored + "]");
    stored(c.key, c.stored);
    auto f = open();
    EXPECT_FALSE(f->pending());
    save(*f);
    EXPECT_EQ(value(c.key), c.saved);
  }
}

TEST_F(StockFinancePagesTest, ListsOfferTheRowsTheirFlagsSelectInOrder) {
  auto f = open();
  using V = std::vector<std::string>;
  EXPECT_EQ(entries(control<ui::ComboBox>(*f, "cbo_BUYO_MOTY_DEFAULT")),
            (V{"=", "0101 - COMPRA PARA CONSUMO=010101", "0102 - COMPRA PARA REVENDA=010102"}));
  EXPECT_EQ(entries(control<ui::ComboBox>(*f, "cbo_BUYO_ALMX_DEFAULT")),
            (V{"=", "ALMOXARIFADO FÁBRICA={ALMX02}", "DEPÓSITO CENTRAL=ALMX01", "QUARENTENA=ALMX04",
               "RESTRITO=ALMX05"}));
  EXPECT_EQ(entries(control<ui::ComboBox>(*f, "cboAlmoxarifados")),
            (V{"ALMOXARIFADO FÁBRICA={ALMX02}", "DEPÓSITO CENTRAL=ALMX01", "DO USUÁRIO=ALMX06"}));
  EXPECT_EQ(entries(control<ui::ComboBox>(*f, "cbo_FINA_MOFI_BAIXA_BANCO")),
            (V{"0010 - BAIXA BANCARIA=010010"}));
  EXPECT_EQ(entries(control<ui::ComboBox>(*f, "cbo_FINA_MOFI_BAIXA_SEM_BANCO")),
            (V{"0011 - BAIXA EM CARTEIRA=010011"}));
  for (const char* box : {"cbo_FINA_MOFI_JUROS", "cbo_FINA_MOFI_MULTA"}) {
    SCOPED_TRACE(box);
    EXPECT_EQ(entries(control<ui::ComboBox>(*f, box)),
              (V{"0016 - A JUROS=010016", "0012 - ACRESCIMO=010012"}));
  }
  EXPECT_EQ(entries(control<ui::ComboBox>(*f, "cbo_FINA_MOFI_DESCONTO")),
            (V{"0013 - ABATIMENTO=010013"}));
  EXPECT_EQ(entries(control<ui::ComboBox>(*f, "cbo_FINA_BAIXA_CARTAO")),
            (V{"01 - CARTAO DEBITO=01D", "02 - CARTAO CREDITO=02C", "10 - CARTAO PRESENTE=105C"}));
  EXPECT_EQ(entries(control<ui::ComboBox>(*f, "cbo_FINA_DEVO_CHEQUE_POSI")),
            (V{"=", "BANCO=09", "CARTEIRA=0000000001", "DEVOLVIDOS=05"}));
}

TEST_F(StockFinancePagesTest, TheUsersChoicesAreWhatTheSaveWrites) {
  stored("BUYO_MOTY_DEFAULT", "015102");  // kept until the user picks another entry
  stored("FINA_DEVO_CHEQUE_POSI", "05");
  auto f = open();
  f->ShowSection(2, 0);
  control<ui::ComboBox>(*f, "cbo_BUYO_MOTY_DEFAULT").user_select(0);
  control<ui::ComboBox>(*f, "cbo_BUYO_ALMX_DEFAULT").user_select("ALMOXARIFADO FÁBRICA");
  control<ui::CheckBox>(*f, "chk_BUYO_ORDENAR_ITENS").user_click();
  auto& carrier = control<ui::CodeDescription>(*f, "per_BUYO_CARR_DEFAULT");
  carrier.user_type("7");
  f->ShowSection(2, 1);
  EXPECT_EQ(carrier.Description(), "TRANSPORTES RAPIDO");  // looked up as the focus left
  control<ui::OptionButton>(*f, "optFIIN_LOTE_2").user_click();
  f->SetPendingChanges(false);
  control<ui::TextBox>(*f, "txtFIIN_LOTE_SIGLA").user_type("##");
  EXPECT_TRUE(f->pending());
  EXPECT_EQ(control<ui::Label>(*f, "lbl_FIIN_LOTE").Caption(),
            "Ex: ##144, onde ## é a sigla e 144 a sequência.");
  f->ShowSection(2, 2);
  control<ui::TextBox>(*f, "txt_ALMX_LOCK_DAYS").user_replace("10");
  f->ShowSection(6, -1);
  control<ui::TabControl>(*f, "tabFINA").SetTab(1);  // the cheques' page
  control<ui::ComboBox>(*f, "cbo_FINA_DEVO_CHEQUE_POSI").user_select(0);
  control<ui::TabControl>(*f, "tabFINA").SetTab(0);
  control<ui::ComboBox>(*f, "cbo_FINA_MOFI_DESCONTO").user_select(0);
  f->cmdSalvar.user_click();
  ASSERT_FALSE(f->pending());

  EXPECT_EQ(value("BUYO_MOTY_DEFAULT"), "");
  EXPECT_EQ(value("BUYO_ALMX_DEFAULT"), "{ALMX02}");
  EXPECT_EQ(value("BUYO_ORDENAR_ITENS"), "1");
  EXPECT_EQ(value("FIIN_LOTE_AUTO"), "2");
  EXPECT_EQ(value("FIIN_LOTE_AUTO_SIGLA"), "##");
  EXPECT_EQ(value("BUYO_CARR_DEFAULT"), "010007");
  EXPECT_EQ(value("ALMX_LOCK_DAYS"), "10");
  EXPECT_EQ(value("FINA_DEVO_CHEQUE_POSI"), "");
  EXPECT_EQ(value("FINA_MOFI_DESCONTO"), "010013");

  // Reopened, the editor shows what was saved.
  f->Unload();
  f = open();
  EXPECT_EQ(control<ui::CheckBox>(*f, "chk_BUYO_ORDENAR_ITENS").Value(), ui::vbChecked);
  EXPECT_TRUE(control<ui::OptionButton>(*f, "optFIIN_LOTE_2").Value());
  EXPECT_EQ(control<ui::CodeDescription>(*f, "per_BUYO_CARR_DEFAULT").Code(), "0007");
  EXPECT_EQ(ui::selected_key(control<ui::ComboBox>(*f, "cbo_BUYO_ALMX_DEFAULT")), "{ALMX02}");
}

TEST_F(StockFinancePagesTest, ManualInvoiceWarehouseFallsBackToTheBranchsThenTheFirst) {
  struct Case {
    const char* stored;
    const char* branch;
    const char* chosen;
  } cases[] = {
      {"", "ALMX02", "{ALMX02}"},  // matched without braces
      {"", "", "{ALMX02}"},        // the first entry
      {"", "ALMX99", "{ALMX02}"},
      {"almx01", "ALMX02", "ALMX01"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.stored) + "/" + c.branch);
    stored("ALMX_DEFA_INCLUSAO_MANUAL_NF", c.stored);
    Session().BranchWarehouseKey = c.branch;
    auto f = open();
    EXPECT_EQ(ui::selected_key(control<ui::ComboBox>(*f, "cboAlmoxarifados")), c.chosen);
  }
}

}  // namespace
