// The form's states: emptying it for the next document and opening or closing its fields.
#include "core/clock/marn_generic_server_date.h"
#include "core/numbering/marn_generic_codes.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "purchasing/screens/inbound/form/frm_Fiscal_Document_In.h"

namespace purchasing::inbound {

// A key that is not empty is only stored; nothing is loaded here. An empty key closes the form as
// well, which empties the document and releases its reservation.
void frm_Fiscal_Document_In::SetCurrentKey(const std::string& key) {
  mvarCurrentKey = key;
  if (key.empty()) Habilitar_Edicao(false);
}

// The company code followed by the issuer's code. The key does not tell a supplier from a
// customer, so callers pass that choice separately, taken from the option buttons.
std::string frm_Fiscal_Document_In::issuer_key() const {
  return Session().CompanyCode + perDist.Code();
}

// Reads the header as it stands at the call. Company 01, issuer 00012, series 1 and number
// 0000000045 give 010010001210000000045. cmdNovo_Click pads a numeric number before reserving, so
// 45 and 0000000045 end in the same code.
std::string frm_Fiscal_Document_In::reservation_code() const {
  // Company, the session's site "001", issuer, series and number, joined without separators.
  return Session().CompanyCode + "001" + perDist.Code() + txtType.Text() + txtCode.Text();
}

// Empties the document but leaves issuer, series and number in the header, so the user can go on
// from them. Habilitar_Edicao(false) calls it before it closes the fields.
void frm_Fiscal_Document_In::clear_document() {
  // Cleared first, so that whatever runs later, such as the entry date rule in Habilitar_Edicao,
  // sees a form without a saved document.
  mvarCurrentKey.clear();
  // Only this holder's reservation goes: a code another workstation holds stays reserved.
  Marn_Generic::ReleaseCode(kReservationTable, "");
  lvwDuplicatas.ClearItems();
  Monta_Grid_Itens();
  Formatar_Grade_CTe();
  // The issue date starts from the workstation's clock, while the entry date and hour come from
  // the server.
  dtpData_Emissao.SetValue(vb::Now());
  // Read once for both controls, so the date and the hour belong to the same instant even around
  // midnight.
  const vb::DateTime server_now = Marn_Generic::GetServerDate();
  dtpData_Entrada.SetValue(server_now);
  dtpHora_Entrada.SetValue(server_now);
  // Formatted once and used for the panels and the money boxes, so an empty document shows its
  // zeros the way amounts are shown.
  const std::string zero = vb::Format(0, "Standard");
  for (ui::Panel* p : {&panICMS_Base, &panICMS_Valor, &panIPI_Base, &panIPI_Valor, &panISS_Base,
                       &panISS_Valor, &panICMS_ST_Base, &panICMS_ST_Valor})
    p->SetCaption(zero);
  for (ui::TextBox* t :
       {&txtTran_Valu, &txtDisc_Valu, &txtDisp, &txtInsu_Valu, &txtFiin_Prod_Valu, &txtFiin_Valu})
    t->SetText(zero);
  panNFE_XML_File.SetCaption("");
  panNFE_XML_File.SetTag("");
  txtNFE_Chave_Acesso.SetText("");
  txtNFE_Protocolo.SetText("");
  for (int i = 0; i < kRetencoes; ++i) {
    txtRetencao_Fonte[i].SetText("0");
    txtRetencao_Fonte_Codigo[i].SetText("");
    txtRetencao_Fonte_Aliq[i].SetText("0");
  }
  perLista_Servico.ClearField();
  // Index -1 means no selection, which keeps the last document's choice from passing to the next
  // one.
  for (ui::ComboBox* c : {&cboISS_Forma_Tributacao, &cboISS_Local, &cboClasse_Consumo_Agua,
                          &cboClasse_Consumo_Energia, &cboClasse_Consumo_Gas,
                          &cboEnergia_Grupo_Tensao, &cboEnergia_Tipo_Ligacao})
    c->SetListIndex(-1);
  chkInspecao.SetValue(0);
  // Runs after the withholding boxes are back to zero, so the total shown is not the previous
  // document's.
  show_withheld_total();
  panInspecao_Data.SetCaption("");
  panInspecao_Usuario.SetCaption("");
  panCOD_MUN_ORIG.SetCaption("");
  panCOD_MUN_ORIG.SetTag("");
  panCOD_MUN_DEST.SetCaption("");
  panCOD_MUN_DEST.SetTag("");
  // A new document starts without the last one's memo, inspection note and return data.
  for (ui::TextBox* t : {&txtMemo, &txtInspecao_Memo, &txtDocu_Numb, &txtDesc}) t->SetText("");
  txtTotalDevolver.SetText(zero);
  perDevolucaoFornecedor.ClearField();
  perFluxoDevolucao.ClearField();
  chkCertificado.SetValue(0);
  panData_Criacao.SetCaption("");
  panData_Atualizacao.SetCaption("");
  lvwRomaneios.ClearItems();
  // These three commands are shown by restrict_saved_document for a saved document and are hidden
  // again here.
  cmdImprimir_Romaneio.SetVisible(false);
  cmdRetorno.SetVisible(false);
  cmdDevolucao_Venda.SetVisible(false);
  // A fresh value replaces the loaded document, so later code cannot read data of the one just
  // closed.
  loaded_ = InboundDocument{};
}

// Switches the form between two states: with true the document's fields open and the header
// closes, with false the reverse. False also discards the document, so it cannot serve to make an
// open one read-only; restrict_saved_document does that.
void frm_Fiscal_Document_In::Habilitar_Edicao(bool bHabilitar) {
  const bool E = bHabilitar;
  // Comes before the controls are set, because the rules below look at the cleared key and the
  // cleared inspection box.
  if (!E) clear_document();
  editing_ = E;

  for (ui::Control* c : std::initializer_list<ui::Control*>{
           &cboAlmoxarifado, &cboModelo, &cmdModelo_Cte, &cmdModelo_ECF, &cmdModelo_Mod1,
           &cmdModelo_Nfe, &cmdModelo_SV})
    c->SetEnabled(E);
  // With this setting on, the entry date and hour stay closed whatever bHabilitar says.
  if (Marn_Generic::GetSetting("STOCK_LOCK_RETR") == "1") {
    dtpData_Entrada.SetEnabled(false);
    dtpHora_Entrada.SetEnabled(false);
    // Only a document without a key takes the server's time; a saved one keeps the entry date it
    // already has.
    if (mvarCurrentKey.empty()) {
      const vb::DateTime server_now = Marn_Generic::GetServerDate();
      dtpData_Entrada.SetValue(server_now);
      dtpHora_Entrada.SetValue(server_now);
    }
  } else {
    dtpData_Entrada.SetEnabled(E);
    dtpHora_Entrada.SetEnabled(E);
  }
  for (ui::Control* c : std::initializer_list<ui::Control*>{&dtpData_Emissao,
                                                            &rptItens,
                                                            &txtTran_Valu,
                                                            &txtDisc_Valu,
                                                            &txtDisp,
                                                            &txtInsu_Valu,
                                                            &txtFiin_Prod_Valu,
                                                            &txtFiin_Valu,
                                                            &chkBaseICMS_Financeiro,
                                                            &chkBaseICMS_Frete,
                                                            &chkBaseICMS_Seguro,
                                                            &chkBaseICMS_IPI,
                                                            &chkBaseIPI_Frete,
                                                            &cmdRatear_ICMSST,
                                                            &optFrete_Conhecimento,
                                                            &optFrete_Destacado,
                                                            &perLista_Servico,
                                                            &cboISS_Forma_Tributacao,
                                                            &cboISS_Local,
                                                            &cboClasse_Consumo_Agua,
                                                            &cboClasse_Consumo_Energia,
                                                            &cboClasse_Consumo_Gas,
                                                            &cboEnergia_Grupo_Tensao,
                                                            &cboEnergia_Tipo_Ligacao,
                                                            &cmdSalvar,
                                                            &cmdPedido,
                                                            &cmdExplodir,
                                                            &cmdRecalcular})
    c->SetEnabled(E);
  for (int i = 0; i < kRetencoes; ++i) {
    txtRetencao_Fonte[i].SetEnabled(E);
    txtRetencao_Fonte_Codigo[i].SetEnabled(E);
    txtRetencao_Fonte_Aliq[i].SetEnabled(E);
    cmdRetencao_Fonte[i].SetEnabled(E);
  }
  // Installments are opened for suppliers only, so the issuer option must be set before this
  // method runs.
  cmdDuplicatas.SetEnabled(E && optFornecedor.Value());
  // Stops items being added, changed or removed by hand. Receiving an order stays possible, since
  // cmdPedido follows the edit state alone.
  const bool no_manual = Marn_Generic::GetSetting("FIIN_NO_MANUAL") == "1";
  for (ui::Control* c : {&cmdAdicionar, &cmdAlterar, &cmdRemover}) c->SetEnabled(E && !no_manual);
  // The header is open exactly when the document is closed. issuer_key and reservation_code read
  // these fields live, so changing them during editing would point to another document than the
  // one reserved.
  for (ui::Control* c : std::initializer_list<ui::Control*>{&cmdImportar_XML, &perDist, &txtType,
                                                            &txtCode, &optFornecedor, &optCliente})
    c->SetEnabled(!E);
  // Closed in both states; opening the form for editing does not enable them.
  cmdOP_Romaneio_Vincular.SetEnabled(false);
  cmdOP_Romaneio_Estornar.SetEnabled(false);
  cmdOP_Romaneio_Imprimir.SetEnabled(false);
  // An inspection already marked cannot be unmarked. This takes effect only when opening, since
  // clear_document has unchecked the box when closing.
  if (chkInspecao.Value() == 1) chkInspecao.SetEnabled(false);
  // Runs last, so that what the handler does for the chosen model comes after the general states
  // set above.
  cboModelo_Click();
}

// Narrows what Habilitar_Edicao(true) has opened, so it must run after it; the other way round the
// fields would open again. Items, amounts, warehouse and entry date close, while saving, the issue
// date and the withholding fields keep their state.
void frm_Fiscal_Document_In::restrict_saved_document() {
  for (ui::Control* c : std::initializer_list<ui::Control*>{&cmdAdicionar,
                                                            &cmdAlterar,
                                                            &cmdRemover,
                                                            &cmdDuplicatas,
                                                            &cmdPedido,
                                                            &cmdRecalcular,
                                                            &cboAlmoxarifado,
                                                            &cmdExplodir,
                                                            &dtpData_Entrada,
                                                            &dtpHora_Entrada,
                                                            &txtTran_Valu,
                                                            &txtDisc_Valu,
                                                            &txtDisp,
                                                            &txtInsu_Valu,
                                                            &txtFiin_Prod_Valu,
                                                            &txtFiin_Valu,
                                                            &chkBaseICMS_Financeiro,
                                                            &chkBaseICMS_Frete,
                                                            &chkBaseICMS_IPI,
                                                            &chkBaseICMS_Seguro,
                                                            &chkBaseIPI_Frete,
                                                            &cmdRatear_ICMSST,
                                                            &optFrete_Conhecimento,
                                                            &optFrete_Destacado})
    c->SetEnabled(false);
  // These commands work on a document that exists, so they appear only here and clear_document
  // hides them.
  cmdImprimir_Romaneio.SetVisible(true);
  cmdRetorno.SetVisible(true);
  cmdDevolucao_Venda.SetVisible(true);
}

}  // namespace purchasing::inbound
