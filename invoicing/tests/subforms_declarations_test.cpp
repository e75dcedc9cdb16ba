// The import declarations of an outgoing item through the headless Host: the editor's checks
// (all shown at once, nothing saved), the additions' number range, the acquirer rule, a save of
// a declaration with its additions as one transaction, and the list's change and deletion.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/session/session_context.h"
#include "core/tests/session_test.h"
#include "invoicing/screens/subforms/frm_ConsultaNotaFiscal_DI.h"
#include "invoicing/screens/subforms/frm_ConsultaNotaFiscal_DI_Detail.h"
#include "invoicing/subforms/declaration_store.h"
#include "platform/ui_test/test_host.h"
#include "security/screens/pending/frmSecurity_Pendencias.h"

namespace invoicing::test {
namespace {

using Strings = std::vector<std::string>;

constexpr const char* kRangeMessage = "O campo Número da Adição deve estar entre 1 e 999.";

class DeclarationsTest : public voq::test::SessionTest {
 protected:
  void SetUp() override {
    Session() = SessionContext{};
    SessionTest::SetUp();
    sign_in();
    security::register_pending_dialog();
  }
  std::string scalar(const std::string& sql) {
    db::Recordset rs = conn().open(sql);
    return rs.EOF_() ? "" : rs.Fields(0).Value().text_or_empty();
  }
  static int entry(const ui::ComboBox& list, const std::string& start) {
    for (int i = 0; i < list.ListCount(); ++i)
      if (list.List(i).rfind(start, 0) == 0) return i;
    return -1;
  }
  void add(frm_ConsultaNotaFiscal_DI_Detail& f, double number, const std::string& maker,
           double discount = 0) {
    f.txtNumero_Adicao.user_enter(number);
    f.txtCodigo_Fabricante.user_replace(maker);
    f.txtDesconto.user_enter(discount);
    f.cmdAdicionar.user_click();
  }
  // Every field the checks ask for, by sea and on the importer's own account.
  void fill(frm_ConsultaNotaFiscal_DI_Detail& f) {
    f.txtNumero_DI.user_replace("2401234567");
    f.dtpData_Registro.user_pick(vb::DateTime::from_parts(2024, 3, 5));
    f.txtCodigo_Exportador.user_replace("EXP-77");
    f.dtpData_Desembaraco.user_pick(vb::DateTime::from_parts(2024, 3, 9, 15, 30));
    f.cboUF.user_select(entry(f.cboUF, "SP"));
    f.txtCidade.user_replace("Santos");
    f.cboVia_Transporte.user_select(entry(f.cboVia_Transporte, "1 "));
    f.txtValor_AFRMM.user_enter(12.5);
    f.cboForma_Importacao.user_select(0);
  }
  // Salvar with findings: the not-permitted items listed.
  Strings refused_save(frm_ConsultaNotaFiscal_DI_Detail& f) {
    Strings rows;
    host.on_modal<frmSecurity_Pendencias>([&rows](frmSecurity_Pendencias& d) {
      for (int i = 0; i < d.rptPendencias.Records().Count(); ++i)
        rows.push_back(d.rptPendencias.Records().Record(i).Item(0).Value().text_or_empty());
      d.cmdSair.user_click();
    });
    f.cmdSalvar.user_click();
    return rows;
  }
  std::string additions(const std::string& key) {
    return scalar(
        "SELECT string_agg(diad_sequencial_adicao || ':' || diad_numero_adicao::int || ':' ||"
        " diad_codigo_fabricante || ':' || diad_valor_desconto::numeric(10,2), ' '"
        " ORDER BY diad_sequencial_adicao) FROM Fiscal_Document_Out_Item_DI_Adicoes"
        " WHERE diad_ftdi_fkey = '" +
        key + "'");
  }

  ui_test::TestHost host;
};

TEST_F(DeclarationsTest, EmptyEditorListsEveryMissingFieldAndSavesNothing) {
  frm_ConsultaNotaFiscal_DI_Detail f;
  f.Fiot_Pkey("IT1");
  f.Show();
  EXPECT_EQ(
      refused_save(f),
      (Strings{
          "O campo Número da DI/DSI/DA é obrigatório.", "O campo Data de Registro é obrigatório.",
          "O campo Código do Exportador é obrigatório.",
          "O campo Data do Desembaraço é obrigatório.", "O campo UF do Desembaraço é obrigatório.",
          "O campo Cidade/Local do Desembaraço é obrigatório.",
          "O campo Via de Transporte é obrigatório.", "O campo Forma de Importação é obrigatório.",
          "Você deve adicionar uma ou mais Adições."}));
  EXPECT_TRUE(f.loaded());
  EXPECT_EQ(scalar("SELECT count(*) FROM Fiscal_Document_Out_Item_DI"), "0");
}

TEST_F(DeclarationsTest, SeaRouteAndImportOnAccountAskForTheirFields) {
  frm_ConsultaNotaFiscal_DI_Detail f;
  f.Fiot_Pkey("IT1");
  f.Show();
  fill(f);
  add(f, 1, "FAB");
  f.txtValor_AFRMM.user_enter(0);
  f.cboForma_Importacao.user_select(1);  // por conta e ordem
  EXPECT_TRUE(f.txtCNPJ_Adquirente.Enabled());
  f.txtCNPJ_Adquirente.SetText("");  // only the mask's placeholders
  EXPECT_EQ(refused_save(f),
            (Strings{"O Valor da AFRMM deve ser informado no caso da via de transporte marítima.",
                     "O campo CNPJ do adquirente ou do encomendante é obrigatório quando a "
                     "importação for por conta e ordem ou por encomenda.",
                     "O campo UF do adquirente ou do encomendante é obrigatório quando a "
                     "importação for por conta e ordem ou por encomenda."}));
  // Any other route takes an AFRMM of zero.
  f.cboVia_Transporte.user_select(entry(f.cboVia_Transporte, "4 "));
  f.txtCNPJ_Adquirente.SetText("12345678000195");
  f.cboUF_Adquirente.user_select(entry(f.cboUF_Adquirente, "RJ"));
  f.cmdSalvar.user_click();
  EXPECT_FALSE(f.loaded());
  EXPECT_EQ(scalar("SELECT ftdi_vtrdi_id || '|' || ftdi_tipo_intermedio || '|' ||"
                   " ftdi_adquirente_cnpj || '|' || ftdi_adquirente_uf"
                   " FROM Fiscal_Document_Out_Item_DI"),
            "4|2|12.345.678/0001-95|RJ");
}

TEST_F(DeclarationsTest, AdditionNumbersOutsideOneTo999AreRefused) {
  frm_ConsultaNotaFiscal_DI_Detail f;
  f.Show();
  struct Case {
    double number;
    std::string maker;
    const char* refusal;  // null: added
  };
  const Case cases[] = {{5, " ", "O campo Código do Fabricante é obrigatório."},
                        {0, "F", kRangeMessage},
                        {1000, "F", kRangeMessage},
                        {-3, "F", kRangeMessage},
                        {1, "F", nullptr},
                        {999.7, "F", nullptr},
                        {1, "F", nullptr}};  // a repeated number is taken
  int rows = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    if (c.refusal) host.answer(c.refusal, ui::vbOK);
    add(f, c.number, c.maker);
    if (!c.refusal) ++rows;
    EXPECT_EQ(f.rptAdicao.Records().Count(), rows);
  }
  EXPECT_EQ(f.rptAdicao.Records().Record(1).Item(0).Value().to_long(), 999);
  EXPECT_EQ(f.txtCodigo_Fabricante.Text(), "F");  // the entry keeps what was added
}

TEST_F(DeclarationsTest, SavesTheDeclarationWithItsAdditionsAndReloadsThem) {
  std::string key;
  {
    frm_ConsultaNotaFiscal_DI_Detail f;
    f.Fiot_Pkey("IT1");
    f.Show();
    fill(f);
    EXPECT_FALSE(f.txtCNPJ_Adquirente.Enabled());
    add(f, 1, "FAB-A", 5.5);
    add(f, 2, "FAB-B");
    add(f, 3, "FAB-C", 1.25);
    f.rptAdicao.user_select(f.rptAdicao.Rows().Row(1));
    f.cmdRemover.user_click();
    f.cmdSalvar.user_click();
    key = scalar("SELECT ftdi_pkey FROM Fiscal_Document_Out_Item_DI");
  }
  ASSERT_FALSE(key.empty());
  EXPECT_EQ(scalar("SELECT ftdi_fiot_fkey || '|' || ftdi_numero_di || '|' ||"
                   " ftdi_data_desembaraco || '|' || ftdi_uf_desembaraco || '|' ||"
                   " ftdi_valor_AFRMM::numeric(10,2) || '|' || ftdi_tipo_intermedio || '|' ||"
                   " COALESCE(ftdi_adquirente_cnpj, 'NULL') || COALESCE(ftdi_adquirente_uf, 'NULL')"
                   " FROM Fiscal_Document_Out_Item_DI"),
            "IT1|2401234567|2024-03-09 00:00:00|SP|12.50|1|NULLNULL");
  EXPECT_EQ(additions(key), "1:1:FAB-A:5.50 2:3:FAB-C:1.25");

  const std::string first_keys = scalar(
      "SELECT string_agg(diad_pkey, ',') FROM"
      " Fiscal_Document_Out_Item_DI_Adicoes");
  frm_ConsultaNotaFiscal_DI_Detail f;
  f.Fiot_Pkey("IT1");
  f.VoqLoad(key);
  f.Show();
  EXPECT_EQ(f.txtNumero_DI.Text(), "2401234567");
  EXPECT_EQ(f.cboUF.Text(), "SP - São Paulo");
  EXPECT_EQ(f.cboVia_Transporte.ListIndex(), entry(f.cboVia_Transporte, "1 "));
  EXPECT_EQ(f.rptAdicao.Records().Count(), 2);
  f.cmdSalvar.user_click();
  EXPECT_EQ(additions(key), "1:1:FAB-A:5.50 2:3:FAB-C:1.25");
  EXPECT_EQ(scalar("SELECT count(*) FROM Fiscal_Document_Out_Item_DI_Adicoes WHERE diad_pkey IN"
                   " (SELECT unnest(string_to_array('" +
                   first_keys + "', ',')))"),
            "0");  // every save writes the additions anew
}

TEST_F(DeclarationsTest, AFailedAdditionLeavesNoDeclaration) {
  conn().execute(
      "ALTER TABLE Fiscal_Document_Out_Item_DI_Adicoes ADD CONSTRAINT no_bad_maker"
      " CHECK (diad_codigo_fabricante <> 'FALHA')");
  subforms::Declaration d;
  d.item_key = "IT1";
  d.number = "1";
  EXPECT_ANY_THROW(subforms::save_declaration(d, {{1, "BOM", {}, ""}, {2, "FALHA", {}, ""}}));
  EXPECT_EQ(scalar("SELECT count(*) FROM Fiscal_Document_Out_Item_DI"), "0");
  EXPECT_EQ(scalar("SELECT count(*) FROM Fiscal_Document_Out_Item_DI_Adicoes"), "0");
}

TEST_F(DeclarationsTest, ListOpensTheEditorAndDeletesADeclarationWithItsAdditions) {
  subforms::Declaration d;
  d.item_key = "IT1";
  d.number = "77";
  d.registered = vb::DateTime::from_parts(2024, 1, 2);
  const std::string kept = subforms::save_declaration(d, {{1, "A", {}, ""}});
  d.number = "88";
  d.registered.reset();
  const std::string gone = subforms::save_declaration(d, {{1, "B", {}, ""}, {2, "C", {}, ""}});

  frm_ConsultaNotaFiscal_DI f;
  f.VoqLoad("IT1");
  f.Show();
  ASSERT_EQ(f.rptDI.Records().Count(), 2);
  auto row_of = [&f](const std::string& key) -> ui::ReportRow& {
    for (int i = 0; i < f.rptDI.Rows().Count(); ++i) {
      ui::ReportRow& r = f.rptDI.Rows().Row(i);
      if (r.Record()->Item(6).Value().text_or_empty() == key) return r;
    }
    throw std::runtime_error("no row");
  };
  EXPECT_EQ(row_of(kept).Record()->Item(1).Value().text_or_empty(), "02/01/2024");
  EXPECT_EQ(row_of(gone).Record()->Item(1).Value().text_or_empty(), "");

  f.rptDI.user_select(row_of(gone));
  host.on_modal<frm_ConsultaNotaFiscal_DI_Detail>([](frm_ConsultaNotaFiscal_DI_Detail& e) {
    EXPECT_EQ(e.txtNumero_DI.Text(), "88");
    e.cmdFechar.user_click();
  });
  f.cmdAlterar.user_click();

  f.rptDI.user_select(row_of(gone));
  host.answer("Confirma exclusão da DI?", ui::vbNo);
  f.cmdRemover.user_click();
  EXPECT_EQ(scalar("SELECT count(*) FROM Fiscal_Document_Out_Item_DI_Adicoes"), "3");
  f.rptDI.user_select(row_of(gone));
  host.answer("Confirma exclusão da DI?", ui::vbYes);
  f.cmdRemover.user_click();
  EXPECT_EQ(f.rptDI.Records().Count(), 1);
  EXPECT_EQ(scalar("SELECT string_agg(diad_ftdi_fkey, ',') FROM"
                   " Fiscal_Document_Out_Item_DI_Adicoes"),
            kept);
  f.cmdSalvar.user_click();
  EXPECT_FALSE(f.Visible());
}

}  // namespace
}  // namespace invoicing::test
