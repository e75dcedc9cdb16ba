// The supplier browser through the headless Host on the real database: the condition the
// filter panel makes (its values always bound), the grid's columns and their captions, and the
// commands on the selected and marked suppliers.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/screens/forms/form_instances.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"
#include "platform/vb/dates.h"
#include "registers/screens/supplier/frmDistributor_Maintenance.h"
#include "registers/screens/supplier/frmDistributor_Mass_Change.h"
#include "registers/screens/supplier/supplier_browser_commands.h"
#include "registers/tests/supplier_browser_fixture.h"
#include "shell/commands/command_registry.h"

namespace {

using registers::frmDistributor_Maintenance;
using supplier_browser_test::SupplierTest;
namespace sb = registers::supplier_browser;
using Strings = std::vector<std::string>;

// Shows the extended filters, as the user does before typing into them.
void more(frmDistributor_Maintenance& f) {
  if (f.grid.fraResultado.Visible()) f.cmdMaisFiltros_Click();
}

Strings texts(const std::vector<db::Value>& values) {
  Strings out;
  for (const db::Value& v : values) out.push_back(v.text_or_empty());
  return out;
}

class SupplierBrowserTest : public SupplierTest {
 protected:
  void SetUp() override {
    SupplierTest::SetUp();
    conn().execute_script(
        "INSERT INTO Distributor_Type (dity_pkey, dity_desc) VALUES ('T1', 'Matéria-prima');"
        "INSERT INTO Ramos (ramo_pkey, ramo_desc) VALUES ('R1', 'Metalurgia');"
        "INSERT INTO Seller (sell_pkey, sell_alia) VALUES ('S1', 'Bia');");
    add_supplier(
        "000001", "Zeta Aços",
        {{"dist_alia", db::Value(" Zeta ")},
         {"dist_is___ente", db::Value(1)},
         {"dist_docu_01", db::Value("12.345.678/0001-90")},
         {"dist_dity_fkey", db::Value("T1")},
         {"dist_ramo_fkey", db::Value("R1")},
         {"dist_sell_fkey", db::Value("S1")},
         {"dist_criticidade", db::Value(2)},
         {"dist_birt_date", db::Value(vb::DateTime::from_parts(1990, 4, 5))},
         {"dist_regi_date", db::Value(vb::DateTime::from_parts(2026, 3, 31, 23, 59, 59))}});
    add_supplier("000002", "Ana Fretes",
                 {{"dist_status", db::Value(" 2 ")},
                  {"dist_alia", db::Value("Ana")},
                  {"dist_is___ente", db::Value(0)},
                  {"dist_docu_01", db::Value("12345678909")},
                  {"dist_criticidade", db::Value(0)},
                  {"dist_regi_date", db::Value(vb::DateTime::from_parts(2026, 4, 1))}});
    add_supplier("000003", "Beta Inativa",
                 {{"dist_status", db::Value("10")},
                  {"dist_is___ente", db::Value::null()},
                  {"dist_docu_01", db::Value("123456789")}});
  }
  void TearDown() override {
    Forms().unload<frmDistributor_Maintenance>();
    sb::install_record_window({});
    sb::install_crm_event({});
    SupplierTest::TearDown();
  }
  frmDistributor_Maintenance& open() {
    frmDistributor_Maintenance& f = Forms().get<frmDistributor_Maintenance>();
    f.Load();
    f.Show();
    return f;
  }
  static Strings codes(frmDistributor_Maintenance& f) {
    Strings out;
    for (int i = 0; i < f.rptDistributor.Records().Count(); ++i)
      out.push_back(f.rptDistributor.Records().Record(i).Item(2).Value().text_or_empty());
    return out;
  }
  static std::string cell(frmDistributor_Maintenance& f, int row, int column) {
    return f.rptDistributor.Records().Record(row).Item(column).display_text();
  }
  static void select(frmDistributor_Maintenance& f, int row) {
    f.rptDistributor.user_select(f.rptDistributor.Rows().Row(row));
  }
  void run(frmDistributor_Maintenance& f, int id) { f.CommandBars_Execute(*f.bar_control(id)); }
  std::string status(frmDistributor_Maintenance& f) { return f.foot.stdStatus.Panel(1).Text(); }
};

TEST_F(SupplierBrowserTest, PanelSettingsMakeTheConditionWithEveryValueBound) {
  struct Case {
    const char* name;
    std::function<void(frmDistributor_Maintenance&)> set;
    std::string condition;
    Strings params;
  } cases[] = {
      {"opening: active only",
       [](frmDistributor_Maintenance&) {},
       "btrim(dist_status) = $1",
       {"2"}},
      {"cleared: no condition", [](frmDistributor_Maintenance& f) { f.cmdLimpar_Click(); }, "", {}},
      {"person kind before status",
       [](frmDistributor_Maintenance& f) {
         f.cboSituacao.SetListIndex(2);
         f.person.optPessoa_Juridica.user_click();
       },
       "dist_is___ente = 1 AND btrim(dist_status) = $1",
       {"10"}},
      {"name and company name both filter dist_desc; quotes stay data",
       [](frmDistributor_Maintenance& f) {
         f.cmdLimpar_Click();
         f.names.txtNome.SetText(" aços ");
         f.names.cboParcial_Nome.SetListIndex(2);
         f.names.txtRazaoSocial.SetText("Z'; DROP TABLE Distributor; --");
         f.names.cboParcial_Razao.SetListIndex(1);
       },
       "voq_unaccent(dist_desc::text) LIKE voq_unaccent($1) ESCAPE '' AND "
       "voq_unaccent(dist_desc::text) LIKE voq_unaccent($2) ESCAPE ''",
       {"%aços", "%Z'; DROP TABLE Distributor; --%"}},
      {"IE and RG compare dist_docu_02, IM dist_docu_03",
       [](frmDistributor_Maintenance& f) {
         f.cmdLimpar_Click();
         f.txtIE.SetText("111");
         f.txtRG.SetText("222");
         f.txtIM.SetText("333");
       },
       "dist_docu_02 = $1 AND dist_docu_02 = $2 AND dist_docu_03 = $3",
       {"111", "222", "333"}},
      {"a typed CNPJ is compared as its digits; an empty CPF adds nothing",
       [](frmDistributor_Maintenance& f) {
         f.cmdLimpar_Click();
         more(f);
         f.txtCNPJ.user_type("12345678000190");
       },
       "dbo.Fc_QIX_Pegar_Numeros(dist_docu_01) = $1",
       {"12345678000190"}},
      {"criticality: none and level 2",
       [](frmDistributor_Maintenance& f) {
         f.cmdLimpar_Click();
         f.cboCriticidade.SetListIndex(1);
       },
       "COALESCE(dist_criticidade, 0) = 0",
       {}},
      {"certificate date range",
       [](frmDistributor_Maintenance& f) {
         f.cmdLimpar_Click();
         f.optData_Certificado.user_click();
         f.drgAlterados.SetStartDate(vb::DateTime::from_parts(2026, 3, 1));
         f.drgAlterados.SetEndDate(vb::DateTime::from_parts(2026, 3, 31));
       },
       "dist_validade_certificado >= $1 AND dist_validade_certificado < $2",
       {"01/03/2026", "01/04/2026"}},
  };
  frmDistributor_Maintenance& f = open();
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    k.set(f);
    const sb::Where where = f.Montar_Filtro();
    EXPECT_EQ(where.text, k.condition);
    EXPECT_EQ(texts(where.params), k.params);
  }
}

TEST_F(SupplierBrowserTest, FiltersFindTheirSuppliers) {
  struct Case {
    const char* name;
    std::function<void(frmDistributor_Maintenance&)> set;
    Strings codes;
  } cases[] = {
      {"opening: active by name", [](frmDistributor_Maintenance&) {}, {"000002", "000001"}},
      {"cleared: every supplier",
       [](frmDistributor_Maintenance& f) { f.cmdLimpar_Click(); },
       {"000002", "000003", "000001"}},
      {"CNPJ stored with punctuation",
       [](frmDistributor_Maintenance& f) {
         more(f);
         f.txtCNPJ.user_type("12345678000190");
       },
       {"000001"}},
      {"a partly typed CPF matches nothing",
       [](frmDistributor_Maintenance& f) {
         more(f);
         f.txtCPF.user_type("123456");
       },
       {}},
      {"criticality none: NULL or 0",
       [](frmDistributor_Maintenance& f) { f.cboCriticidade.SetListIndex(1); },
       {"000002", "000003"}},
      {"criticality 2",
       [](frmDistributor_Maintenance& f) { f.cboCriticidade.SetListIndex(3); },
       {"000001"}},
      {"registered in March takes 31/03 at 23:59:59, not 01/04",
       [](frmDistributor_Maintenance& f) {
         f.drgCadastrados.SetStartDate(vb::DateTime::from_parts(2026, 3, 1));
         f.drgCadastrados.SetEndDate(vb::DateTime::from_parts(2026, 3, 31));
       },
       {"000001"}},
      {"a typed pattern character keeps its meaning",
       [](frmDistributor_Maintenance& f) {
         f.names.txtFantasia.SetText("_eta");
         f.names.cboParcial_Fantasia.SetListIndex(1);
       },
       {"000001"}},
  };
  frmDistributor_Maintenance& f = open();
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    f.cmdLimpar_Click();
    if (std::string(k.name).rfind("opening", 0) == 0) f.cboSituacao.SetListIndex(1);
    k.set(f);
    f.cmdRefreshGrid_Click();
    EXPECT_EQ(codes(f), k.codes);
    EXPECT_EQ(status(f), std::to_string(k.codes.size()) + (k.codes.size() == 1
                                                               ? " fornecedor localizado..."
                                                               : " fornecedores localizados..."));
  }
}

TEST_F(SupplierBrowserTest, GridShowsItsColumnsWithTheirCaptions) {
  conn().execute(
      "UPDATE VOQ_Setting SET sett_valu = 'MODERADA' WHERE sett_pkey = 'DIST_CRITICIDADE_2'");
  frmDistributor_Maintenance& f = open();
  EXPECT_EQ(status(f), "0 fornecedores localizados...");
  f.cmdLimpar_Click();
  f.cmdRefreshGrid_Click();
  ASSERT_EQ(codes(f), (Strings{"000002", "000003", "000001"}));
  EXPECT_EQ(f.rptDistributor.Columns().Count(), 33);
  EXPECT_FALSE(f.rptDistributor.Columns().Find(1)->Visible());
  EXPECT_TRUE(f.rptDistributor.Columns().Find(10)->Visible());
  EXPECT_FALSE(f.rptDistributor.Columns().Find(11)->Visible());
  EXPECT_FALSE(f.rptDistributor.Columns().Find(0)->Sortable());
  struct Expect {
    int row, column;
    std::string text;
  } expected[] = {
      {2, 1, "01000001"},       {2, 4, "Zeta"},
      {2, 5, "Jurídica"},       {0, 5, "Física"},
      {1, 5, "!!ERRO!!"},       {2, 6, "12.345.678/0001-90"},
      {0, 6, "123.456.789-09"}, {1, 6, "123456789"},
      {2, 9, "Matéria-prima"},  {0, 9, ""},
      {2, 27, "2 - MODERADA"},  {0, 27, "<INDEFINIDO>"},
      {1, 27, "<INDEFINIDO>"},  {2, 28, "05/04/1990"},
      {0, 28, "N/A"},           {2, 30, "N/A"},
      {2, 31, "Bia"},           {0, 31, "<NÃO EXISTE>"},
      {0, 32, "Ativo"},         {1, 32, "Inativo"},
  };
  for (const Expect& e : expected) {
    SCOPED_TRACE(std::to_string(e.row) + "," + std::to_string(e.column));
    EXPECT_EQ(cell(f, e.row, e.column), e.text);
  }
  // The criticality cell keeps its number.
  EXPECT_EQ(f.rptDistributor.Records().Record(2).Item(27).Value().to_long(), 2);
}

TEST_F(SupplierBrowserTest, ClearingKeepsTheChosenSuppliersAndAFillShowsTheResults) {
  frmDistributor_Maintenance& f = open();
  f.perDistributor.AddEntry("01000003", "Beta Inativa");
  f.cmdMaisFiltros.user_click();
  EXPECT_FALSE(f.grid.fraResultado.Visible());
  f.cmdLimpar.user_click();
  EXPECT_EQ(f.cboSituacao.ListIndex(), 0);
  f.cmdRefreshGrid.user_click();
  EXPECT_EQ(codes(f), Strings{"000003"});
  EXPECT_TRUE(f.grid.fraResultado.Visible());
  EXPECT_EQ(f.cmdMaisFiltros.Caption(), "&Mais Filtros >>");
}

TEST_F(SupplierBrowserTest, RecordCommandsGoThroughTheRecordWindowAndItsRights) {
  std::vector<std::pair<std::string, sb::RecordMode>> opened;
  sb::install_record_window(
      [&opened](const std::string& key, sb::RecordMode mode) { opened.emplace_back(key, mode); });
  frmDistributor_Maintenance& f = open();
  f.cmdRefreshGrid_Click();
  select(f, 1);
  run(f, 10);
  run(f, 21);
  run(f, 40);
  f.rptDistributor.RowDblClick(f.rptDistributor.Rows().Row(1),
                               &f.rptDistributor.Records().Record(1).Item(2));
  EXPECT_EQ(opened, (std::vector<std::pair<std::string, sb::RecordMode>>{
                        {"", sb::RecordMode::New},
                        {"01000001", sb::RecordMode::Change},
                        {"01000001", sb::RecordMode::Details},
                        {"01000001", sb::RecordMode::Details}}));
  // Without the insert right New stops at the refusal.
  opened.clear();
  conn().execute("UPDATE VOQ_Rights SET voqr_tag = 'HEDP'");
  host.answer(ui::vbOK);  // "Acesso Negado."
  run(f, 10);
  EXPECT_TRUE(opened.empty());
  EXPECT_EQ(host.dialogs().back().title, "Acesso Negado!");
}

TEST_F(SupplierBrowserTest, DeleteConfirmsRemovesTheRowAndIsRefusedWhileDocumentsNameTheSupplier) {
  conn().execute(
      "CREATE TABLE test_document (tdoc_id integer PRIMARY KEY, tdoc_dist_fkey citext"
      " REFERENCES Distributor (dist_pkey)); INSERT INTO test_document VALUES (1, '01000002')");
  frmDistributor_Maintenance& f = open();
  f.cmdRefreshGrid_Click();
  select(f, 1);  // 000001
  host.answer(ui::vbNo);
  run(f, 30);
  EXPECT_EQ(codes(f), (Strings{"000002", "000001"}));
  host.answer(ui::vbYes);
  host.answer("O fornecedor foi excluído do sistema com sucesso.", ui::vbOK);
  run(f, 30);
  EXPECT_EQ(codes(f), Strings{"000002"});
  EXPECT_EQ(scalar("SELECT count(*) FROM Distributor WHERE dist_pkey = '01000001'"), "0");
  select(f, 0);  // 000002, named by a document
  host.answer(ui::vbYes);
  host.answer(ui::vbOK);
  run(f, 30);
  EXPECT_EQ(host.dialogs().back().instruction, "Exclusão Falhou!");
  EXPECT_EQ(codes(f), Strings{"000002"});
  EXPECT_EQ(scalar("SELECT count(*) FROM Distributor WHERE dist_pkey = '01000002'"), "1");
  // The count stays after a delete, and follows the rows listed when the window comes back to
  // the front.
  EXPECT_EQ(status(f), "2 fornecedores localizados...");
  ui::Form other("frmOther");
  other.Show();
  other.user_activate();
  f.user_activate();
  EXPECT_EQ(status(f), "1 fornecedor localizado...");
}

TEST_F(SupplierBrowserTest, DeleteAndMassChangeNeedTheirRightsOnTheRecord) {
  conn().execute("UPDATE VOQ_Rights SET voqr_tag = 'HIP'");
  frmDistributor_Maintenance& f = open();
  f.cmdRefreshGrid_Click();
  select(f, 1);
  f.rptDistributor.Records().Record(1).Item(0).SetChecked(true);
  host.answer(ui::vbOK);  // "Acesso Negado."
  run(f, 30);
  host.answer(ui::vbOK);  // "Acesso Negado."
  run(f, 22);
  EXPECT_EQ(host.dialogs().size(), 2u);
  for (const auto& d : host.dialogs()) EXPECT_EQ(d.title, "Acesso Negado!");
  EXPECT_FALSE(Forms().find<registers::frmDistributor_Mass_Change>());
  EXPECT_EQ(scalar("SELECT count(*) FROM Distributor"), "3");
}

TEST_F(SupplierBrowserTest, MarkedSuppliersGoToTheMassChange) {
  frmDistributor_Maintenance& f = open();
  f.cmdRefreshGrid_Click();
  host.answer(
      "Nenhum grupo de fornecedores foi marcado para alteração em massa. Marque ao menos 2 "
      "fornecedores antes de utilizar esta função.",
      ui::vbOK);
  run(f, 22);
  EXPECT_FALSE(Forms().find<registers::frmDistributor_Mass_Change>());
  f.rptDistributor.Records().Record(1).Item(0).SetChecked(true);
  Strings passed;
  host.on_modal<registers::frmDistributor_Mass_Change>(
      [&passed](registers::frmDistributor_Mass_Change& m) {
        passed = m.suppliers();
        m.cmdSair_Click();
      });
  run(f, 22);
  EXPECT_EQ(passed, Strings{"01000001"});
  // A fill clears the marks.
  f.cmdMarcar_Click();
  f.cmdRefreshGrid_Click();
  EXPECT_TRUE(f.marked_keys().empty());
}

TEST_F(SupplierBrowserTest, CrmAndMenuCommand) {
  Strings events;
  sb::install_crm_event([&events](const std::string& key) { events.push_back(key); });
  shell::CommandRegistry registry;
  registers::add_supplier_browser_commands(registry);
  ASSERT_TRUE(registry.contains("CALL_Rpt_Central_Fornecedores"));
  (*registry.find("CALL_Rpt_Central_Fornecedores"))();
  (*registry.find("CALL_Rpt_Central_Fornecedores"))();
  frmDistributor_Maintenance* f = Forms().find<frmDistributor_Maintenance>();
  ASSERT_TRUE(f);
  EXPECT_TRUE(f->Visible());
  f->cmdRefreshGrid_Click();
  select(*f, 0);
  run(*f, 60);
  run(*f, 61);
  EXPECT_EQ(events, (Strings{"01000002", ""}));
}

}  // namespace
