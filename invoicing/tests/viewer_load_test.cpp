// The outgoing document viewer's load through the headless Host: header, status and edit
// mode, recipient, taxes summed over the items, carrier payer codes, the item grid with its
// tints, lots and totals, the document lists, and a window reused for a second document that
// has no extension or delivery row.
#include <gtest/gtest.h>

#include "invoicing/tests/viewer_fixture.h"
#include "invoicing/viewer/viewer_store.h"
#include "platform/vb/strings.h"

namespace invoicing::viewer::test {
namespace {

using Form = frm_ConsultaNotaFiscal;

std::string cell(ui::ReportControl& grid, int row, int col) {
  const ui::ReportRecordItem& item = grid.Records().Record(row).Item(col);
  return item.Caption().empty() ? item.Value().text_or_empty() : item.Caption();
}

TEST_F(ViewerTest, ShowsTheHeaderTaxesAndItemsOfADocument) {
  document({});
  item("NF-1", 1, "01000001", "2.5", "10.1236", "");
  item("NF-1", 2, "01999999", "3", "2", "");
  conn().execute(
      "INSERT INTO Account_ToReceive (tore_pkey, tore_fiou_fkey, tore_docu_numb,"
      " tore_orig_due__date, tore_valu, tore_valu_liqu) VALUES"
      " ('T2', 'NF-1', '1001/2', '2024-05-05', 625.25, 625.25),"
      " ('T1', 'NF-1', '1001/1', '2024-04-05', 625.25, 625.25)");
  conn().execute(
      "INSERT INTO Fiscal_Document_Out_Sell_Order (fise_fiou_fkey, fise_vivi_fkey) VALUES"
      " ('NF-1', 'PV-1'), ('NF-1', 'PV-1')");
  Form& f = viewer();
  f.CarregaNotaFiscal("NF-1");

  EXPECT_EQ(f.current_key(), "NF-1");
  EXPECT_EQ(f.panDocumento.Caption(), "1001");
  EXPECT_EQ(f.panStatus.Caption(), "Aguardando Impressão");
  EXPECT_TRUE(f.DocumentChange());
  EXPECT_FALSE(f.cmdAlterar_Numero.Enabled());
  EXPECT_EQ(f.panFilial.Caption(), "MATRIZ [12.345.678/0001-99]");
  EXPECT_EQ(f.panSerie.Caption(), "NFE 1");
  EXPECT_EQ(f.panDataEmissao.Caption(), "05/03/2024");
  EXPECT_TRUE(f.optCliente.Value());
  EXPECT_EQ(f.perCliente.Code(), "000123");
  EXPECT_EQ(f.perCliente.Description(), "CLIENTE TESTE LTDA");
  EXPECT_EQ(f.lblDoc_01.Caption(), "CNPJ:");
  EXPECT_EQ(f.panCobEndereco.Caption(), "RUA A  ");
  // The customer withholds ISS: the retention shows the document's ISS.
  EXPECT_EQ(f.panValor_Retido_ISSQN.Caption(), "12,34");
  EXPECT_EQ(f.impostos().ValorIcms_Desonerado().to_string(), "3");
  EXPECT_EQ(f.txtTotalNotaFiscal[0].Value(), f.txtTotalNotaFiscal[1].Value());
  EXPECT_EQ(f.cboModalidade_Frete.ListIndex(), 5);

  ASSERT_EQ(f.rptItens.Records().Count(), 2);
  EXPECT_EQ(f.panQtdeItens.Caption(), "2");
  EXPECT_EQ(cell(f.rptItens, 0, 4), "2,500");
  EXPECT_EQ(cell(f.rptItens, 0, 5), "10,1236");
  EXPECT_EQ(cell(f.rptItens, 0, 6), "R$ 25,31");
  EXPECT_EQ(cell(f.rptItens, 0, 14), "18,00%");
  EXPECT_EQ(cell(f.rptItens, 0, 46), "<NÃO MOVIMENTADO>");
  EXPECT_EQ(cell(f.rptItens, 0, Form::kColItemPkey), "NF-1-1");
  EXPECT_EQ(f.rptItens.Records().Record(0).Item(Form::kColLotes).ButtonCaption(), "Lotes (0)");
  // Items that never moved stock let the stock be forced; the disposable product is tinted
  // and totalled apart.
  EXPECT_TRUE(f.cmdForcarEstoque.Enabled());
  EXPECT_EQ(f.rptItens.Records().Record(1).Item(6).BackColor(), ui::RGB(255, 192, 192));
  EXPECT_EQ(f.panValorDireta.Caption(), "6,00");
  // Editable in edit mode, so painted grey.
  EXPECT_EQ(f.rptItens.Records().Record(0).Item(3).BackColor(), ui::RGB(224, 224, 224));

  ASSERT_EQ(f.rptDuplicatas.Records().Count(), 2);
  EXPECT_EQ(cell(f.rptDuplicatas, 0, 0), "1001/1");
  EXPECT_EQ(cell(f.rptDuplicatas, 0, 1), "05/04/2024");
  EXPECT_EQ(cell(f.rptDuplicatas, 0, 4), "T1");
  EXPECT_FALSE(f.rptDuplicatas.Columns().Column(4).Visible());
  ASSERT_EQ(f.lvwDocumentos.ItemCount(), 1);
  EXPECT_EQ(f.lvwDocumentos.Item(1).SubItems(1), "PEDIDO DE VENDA");
  EXPECT_EQ(f.lvwDocumentos.Item(1).SubItems(2), "PV-1");
}

TEST_F(ViewerTest, StatusSetsCaptionEditModeAndButtons) {
  struct Case {
    std::string stat, protocol, caption;
    bool editable, recalculate, renumber;
  };
  // A status outside the table keeps the caption and mode of the document loaded before.
  const Case cases[] = {
      {"2", "", "Aguardando Impressão", true, true, false},
      {"4", "", "Impressa", true, true, true},
      {"4", "135240000000001", "Impressa", false, true, true},
      {"6", "", "Cancelada", false, false, false},
      {"8", "", "Devolvida c/ NF Cliente", false, false, true},
      {"3", "", "Devolvida c/ NF Cliente", false, false, true},
  };
  int n = 0;
  for (const Case& c : cases) {
    Doc d;
    d.key = "NF-S" + std::to_string(++n);
    d.stat = c.stat;
    d.protocol = c.protocol;
    d.series = "S1";
    document(d);
  }
  Form& f = viewer();
  n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stat + "/" + c.protocol);
    f.CarregaNotaFiscal("NF-S" + std::to_string(++n));
    EXPECT_EQ(f.panStatus.Caption(), c.caption);
    EXPECT_EQ(f.DocumentChange(), c.editable);
    EXPECT_EQ(f.cmdRecalcula.Enabled(), c.recalculate);
    EXPECT_EQ(f.cmdAlterar_Numero.Enabled(), c.renumber);
  }
}

TEST_F(ViewerTest, FreightPayerCodeSelectsTheListLine) {
  const std::pair<std::string, int> cases[] = {{"E", 0}, {"D", 1}, {"T", 2}, {"3", 3}, {"4", 4},
                                               {"S", 5}, {"X", 5}, {"", 5},  {"2", 2}};
  int n = 0;
  for (const auto& [code, line] : cases) {
    Doc d;
    d.key = "NF-F" + std::to_string(++n);
    d.carr_paid = code;
    document(d);
  }
  Form& f = viewer();
  n = 0;
  for (const auto& [code, line] : cases) {
    SCOPED_TRACE(code);
    f.CarregaNotaFiscal("NF-F" + std::to_string(++n));
    EXPECT_EQ(f.cboModalidade_Frete.ListIndex(), line);
  }
}

// A window reused for a document without extension and delivery rows shows none of the first
// document's values in those fields.
TEST_F(ViewerTest, SecondDocumentWithoutExtensionOrDeliveryClearsTheirFields) {
  document({});
  Doc bare;
  bare.key = "NF-2";
  bare.extension = false;
  bare.delivery = false;
  document(bare);
  Form& f = viewer();
  f.CarregaNotaFiscal("NF-1");
  ASSERT_EQ(f.txtNFE_QRCode.Text(), "QR-NF-1");
  ASSERT_EQ(f.txtEntrega_Endereco.Text(), "ENTREGA NF-1");
  ASSERT_EQ(f.chkEndereco_Entrega.Value(), ui::vbChecked);
  ASSERT_EQ(f.impostos().DIFAL_Total().to_string(), "12.75");
  ASSERT_EQ(f.cboPresenca.ListIndex(), 6);

  f.CarregaNotaFiscal("NF-2");
  EXPECT_EQ(f.current_key(), "NF-2");
  EXPECT_EQ(f.chkEndereco_Entrega.Value(), ui::vbUnchecked);
  for (const ui::TextBox* t :
       {&f.txtEntrega_Endereco, &f.txtEntrega_Cidade, &f.txtNFE_QRCode, &f.txtIE_ST, &f.txtRNTC})
    EXPECT_EQ(t->Text(), "") << t->Name();
  EXPECT_EQ(f.chkConsumidor_Final.Value(), ui::vbUnchecked);
  EXPECT_EQ(f.chkClienteRetira.Value(), ui::vbUnchecked);
  EXPECT_EQ(f.cboPresenca.ListIndex(), 0);
  EXPECT_EQ(f.impostos().DIFAL_Total().to_string(), "0");
  EXPECT_EQ(f.impostos().DIFAL_UF_Destino().to_string(), "0");
}

// A key that names no document leaves the header as it was; a key with a quote reaches the
// statements as a parameter and finds its document.
TEST_F(ViewerTest, UnknownKeyKeepsTheHeaderAndQuotedKeyLoads) {
  Doc quoted;
  quoted.key = "NF'1";
  quoted.number = "77";
  document(quoted);
  item("NF'1", 1, "01000001", "1", "5");
  Form& f = viewer();
  f.CarregaNotaFiscal("NF'1");
  EXPECT_EQ(f.panDocumento.Caption(), "77");
  EXPECT_EQ(f.rptItens.Records().Count(), 1);

  f.CarregaNotaFiscal("NF-NONE");
  EXPECT_EQ(f.current_key(), "NF'1");
  EXPECT_EQ(f.panDocumento.Caption(), "77");
  EXPECT_EQ(f.rptItens.Records().Count(), 0);
}

TEST_F(ViewerTest, EventListShowsStatusTextAndPrintsOnlyAnAcceptedLastEvent) {
  document({});
  conn().execute(
      "INSERT INTO NFe_Stat (nfes_cStat, nfes_descricao, nfes_rejeicao, nfes_denegacao) VALUES"
      " ('T35', 'Evento registrado', 0, 0), ('T99', 'Rejeitado', 1, 0) ON CONFLICT DO NOTHING");
  conn().execute(
      "INSERT INTO Fiscal_Document_Out_Events (fdov_fiou_fkey, fdov_tpEvento, fdov_nSeqEvento,"
      " fdov_descEvento, fdov_cStat, fdov_xCorrecao) VALUES"
      " ('NF-1', '110110', 1, 'CC-e', 'T35', 'Corrige endereço'),"
      " ('NF-1', '110110', 2, 'CC-e', 'X00', '')");
  Form& f = viewer();
  f.CarregaNotaFiscal("NF-1");
  ASSERT_EQ(f.rptEventos.Records().Count(), 2);
  EXPECT_EQ(cell(f.rptEventos, 0, 3), "T35 - Evento registrado");
  EXPECT_EQ(cell(f.rptEventos, 1, 3), "X00 - ERRO! NÃO ENCONTRADO!");
  // The last event with a known status was accepted.
  EXPECT_TRUE(f.cmdPrint.Enabled());

  conn().execute(
      "INSERT INTO Fiscal_Document_Out_Events (fdov_fiou_fkey, fdov_tpEvento, fdov_nSeqEvento,"
      " fdov_descEvento, fdov_cStat) VALUES ('NF-1', '110110', 3, 'CC-e', 'T99')");
  f.Carrega_Eventos("NF-1");
  EXPECT_FALSE(f.cmdPrint.Enabled());
}

}  // namespace
}  // namespace invoicing::viewer::test
