// The viewer's recalculation and item commands: "&Recalcular e Salvar" through the invoice model,
// the header totals summed again after the item dialog saved an item, "&Adicionar Item" and
// "&Detalhar Item", and the edits typed into the item grid.
//
// A recalculation writes the panel values, has the invoice model rewrite the document and
// commits only when the model accepted, all in one transaction; its memo question is asked
// before the transaction opens, and a refusal is reported as one. A quantity or price typed in
// the grid is written in the same transaction as the recalculation it starts, so a refused
// recalculation leaves the item as it was.
#include "core/data/marn_generic_error.h"
#include "core/data/marn_generic_transaction.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "fiscal/invoice_model/Cls_NotaFiscal.h"
#include "fiscal/saved_document/nota_fiscal_recalc.h"
#include "invoicing/screens/viewer/frm_ConsultaNotaFiscal.h"
#include "invoicing/viewer/frm_ConsultaNotaFiscal_dialogs.h"
#include "invoicing/viewer/item_edit_store.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "security/rights/Cls_Security.h"

namespace invoicing::viewer {
namespace {

namespace is = item_store;

// One label serves both the transaction scope and the error report, so a failure is reported under
// the name of the transaction it ended.
constexpr const char* kRecalcSource = "LocalRecalculate_New()";
// Shown when the dialog a command needs has no handler in ViewerDialogs.
constexpr const char* kNotAvailable = "Este recurso ainda não está disponível nesta versão.";

// Returns nothing, which lets a void handler write "return warn(...)" to report and leave in one
// statement.
void warn(const std::string& text) {
  ui::MsgBox(text, ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
}
// Any answer other than vbYes counts as a no, so callers go on only after an explicit yes.
bool ask(const std::string& text) {
  return ui::MsgBox(text, ui::vbYesNo | ui::vbQuestion, core::kAppTitle) == ui::vbYes;
}

}  // namespace

// The dialog handlers live in the session's state and are handed out by reference, so a handler
// set through this function is seen by later calls. A handler may be empty, so test it before
// calling it.
ViewerDialogs& viewer_dialogs() { return Session().State<ViewerDialogs>(); }

void frm_ConsultaNotaFiscal::lay_out_item_editing() {
  // Which cells take typing is each column's and each cell's setting, by the edit mode.
  rptItens.SetAllowEdit(true);
  // These indexes match the 0 and 1 that wire_item_editing passes to cmdDup_Boleto_Click; change
  // both together.
  cmdDup_Boleto[0].SetIndex(0);
  cmdDup_Boleto[1].SetIndex(1);
  // tbrDoc_ButtonClick receives only the button's key, so a key changed here must be changed there
  // too.
  tbrDoc.AddButton(-1, "Detalhes", "Detalhes");
  tbrDoc.AddButton(-1, "Desatrelar", "Desatrelar");
  ui::Placement(tabNota, kTabItens)
      .buttons({cmdAdicionar, cmdDetalhes, cmdDetalheProduto, cmdItem_Referenciado})
      .buttons({cmdLivro, cmdReferenciar});
  ui::Placement(tabNota, kTabTransporte).buttons({cmdVolumes});
  ui::Placement(fraDocumentos).wide(tbrDoc);
  ui::Placement(grpExportacao_Cotacao).buttons({cmdCotacao_Recalcular});
  ui::Placement(tabNota, kTabCobranca)
      .buttons({cmdDup_Boleto[0], cmdDup_Boleto[1], cmdDup_Detalhes, cmdDup_Excluir,
                cmdDup_Redefinir, cmdDup_Vencimentos});
}

// The handlers capture the bare form pointer, so none of them may fire after the form is
// destroyed.
void frm_ConsultaNotaFiscal::wire_item_editing() {
  cmdRecalcula.Click = [this] { cmdRecalcula_Click(); };
  cmdAdicionar.Click = [this] { cmdAdicionar_Click(); };
  cmdDetalhes.Click = [this] { cmdDetalhes_Click(); };
  cmdForcarEstoque.Click = [this] { cmdForcarEstoque_Click(); };
  cmdCotacao_Recalcular.Click = [this] { cmdCotacao_Recalcular_Click(); };
  cmdDetalheProduto.Click = [this] { cmdDetalheProduto_Click(); };
  cmdItem_Referenciado.Click = [this] { cmdItem_Referenciado_Click(); };
  cmdLivro.Click = [this] { cmdLivro_Click(); };
  cmdCust_Detail.Click = [this] { cmdCust_Detail_Click(); };
  cmdDetalhar_Agrupamento.Click = [this] { cmdDetalhar_Agrupamento_Click(); };
  cmdVolumes.Click = [this] { cmdVolumes_Click(); };
  cmdReferenciar.Click = [this] { cmdReferenciar_Click(); };
  cmdZPT_Duplicar.Click = [this] { cmdZPT_Duplicar_Click(); };
  Command1.Click = [this] { Command1_Click(); };
  Command2.Click = [this] { Command2_Click(); };
  // Unlike the cmdDup_Boleto pair, which shares one handler and passes an index, these two buttons
  // run different methods.
  cmdMaskUnit[0].Click = [this] { Mascara_Unidade_Item(); };
  cmdMaskUnit[1].Click = [this] { Mascara_Unidade_Automatica(); };
  cmdOP_Romaneio_Vincular.Click = [this] { cmdOP_Romaneio_Vincular_Click(); };
  cmdOP_Romaneio_Estornar.Click = [this] { cmdOP_Romaneio_Estornar_Click(); };
  cmdOP_Romaneio_Imprimir.Click = [this] { cmdOP_Romaneio_Imprimir_Click(); };
  cmdOP_Romaneio_Detalhar.Click = [this] { cmdOP_Romaneio_Detalhar_Click(); };
  cmdRecalcularCustoImportacao.Click = [this] { cmdRecalcularCustoImportacao_Click(); };
  txtDespesas_Importacao.LostFocus = [this] { txtDespesas_Importacao_LostFocus(); };
  tbrDoc.ButtonClick = [this](ui::ToolbarButton& b) { tbrDoc_ButtonClick(b.Key()); };
  cmdDup_Boleto[0].Click = [this] { cmdDup_Boleto_Click(0); };
  cmdDup_Boleto[1].Click = [this] { cmdDup_Boleto_Click(1); };
  cmdDup_Detalhes.Click = [this] { cmdDup_Detalhes_Click(); };
  cmdDup_Excluir.Click = [this] { cmdDup_Excluir_Click(); };
  cmdDup_Redefinir.Click = [this] { cmdDup_Redefinir_Click(); };
  cmdDup_Vencimentos.Click = [this] { cmdDup_Vencimentos_Click(); };
  rptItens.InplaceButtonDown = [this](ui::ReportRow& r, ui::ReportColumn& c,
                                      ui::ReportRecordItem&) { rptItens_InplaceButtonDown(r, c); };
  // The cancel flag is passed on by reference, so the method's decision to refuse the edit reaches
  // the grid. ValueChanging below does the same, and also passes the new value by reference.
  rptItens.RequestEdit = [this](ui::ReportRow& r, ui::ReportColumn& c, ui::ReportRecordItem& i,
                                bool& cancel) { rptItens_RequestEdit(r, c, i, cancel); };
  rptItens.ValueChanging = [this](ui::ReportRow& r, ui::ReportColumn& c, ui::ReportRecordItem& i,
                                  vb::Variant& v,
                                  bool& cancel) { rptItens_ValueChanging(r, c, i, v, cancel); };
  rptItens.ValueChanged = [this](ui::ReportRow& r, ui::ReportColumn& c, ui::ReportRecordItem& i) {
    rptItens_ValueChanged(r, c, i);
  };
}

// cmdDetalhes is left out on purpose of this list: it stays usable in read mode, and its click
// passes document_change_ on to the dialog.
void frm_ConsultaNotaFiscal::set_item_editing_mode(bool editable) {
  for (ui::CommandButton* b : {&cmdAdicionar, &cmdDup_Excluir, &cmdDup_Redefinir,
                               &cmdDup_Vencimentos, &cmdCotacao_Recalcular})
    b->SetEnabled(editable);
  txtCotacao_Atual.SetEnabled(editable);
}

// Returns true only when the model accepted and the commit went through. When the caller already
// has a transaction open, the memo question, the refusal notice and the reload are all skipped,
// and the caller has to act on the result itself.
bool frm_ConsultaNotaFiscal::LocalRecalculate_New(bool bReajustar_ICMS,
                                                  const std::function<void()>& first) {
  // Asked now: no dialog is shown while the recalculation's transaction holds its locks.
  const bool outer = Session().Connection().transaction_depth() > 0;
  // Three states: empty means the question was not asked because a transaction was already open,
  // while true and false are the user's answer.
  std::optional<bool> memo;
  if (!outer) memo = ask(fiscal::nf::kMemoQuestion);
  // Declared outside the try block so that its notice can still be read after the rollback.
  fiscal::Cls_NotaFiscal model;
  bool done = false;
  try {
    ui::BusyPointer busy;
    // Pending window events are handled before the scope below opens, so their handlers do not run
    // inside this transaction.
    ui::DoEvents();
    Marn_Generic::TransactionScope tx(kRecalcSource);
    // The caller's own write comes first, inside the scope: the recalculation then works on it,
    // and a refusal or an exception undoes it as well.
    if (first) first();
    is::PanelValues v;
    v.freight = is::cut2(impostos_->ValorFrete());
    v.discount = is::cut2(impostos_->Desconto());
    v.expenses = is::cut2(impostos_->DespesasAcessorias());
    v.insurance = is::cut2(impostos_->ValorSeguro());
    v.final_consumer = chkConsumidor_Final.Value() == ui::vbChecked;
    // The model is given the key and not these values, so they must be stored before it runs.
    is::write_panel_values(key_, v);
    done = model.Recalcular(key_, true, true, nullptr, bReajustar_ICMS, true, memo);
    if (done)
      tx.commit();
    else
      tx.rollback();
  } catch (const std::exception&) {
    Marn_Generic::HandleError(true, true, kRecalcSource);
    // A commit that throws arrives here with done already true; without this return the code would
    // go on to reload and report success.
    return false;
  }
  if (!done) {
    const std::string& notice = model.Recalcular_Aviso();
    if (!outer)
      warn(notice.empty() ? "A nota fiscal não foi recalculada. Nada foi alterado." : notice);
    return false;
  }
  // Inside a caller's transaction the new figures are not final yet, so the reload is left to the
  // caller.
  if (!outer) CarregaNotaFiscal(key_);
  return true;
}

void frm_ConsultaNotaFiscal::cmdRecalcula_Click() {
  if (key_.empty()) return;
  if (!ask("Confirma recálculo da nota fiscal com base no tipo de movimento e exceções fiscais "
           "configuradas?"))
    return;
  // A document that has a protocol needs the named permission on top of the confirmation; without
  // it nothing is recalculated.
  if (!is::nfe_protocol(key_).empty()) {
    Cls_Security security;
    security.AddPendencia("Necessário autorização para recalcular NF-e já autorizada.", 1,
                          "PODE RECALCULAR NF-E AUTORIZADA");
    std::string event;
    if (!security.VerifyPendencias("Recálculo de NF-e Autorizada", panDocumento.Caption(), "",
                                   event, false))
      return;
  }
  // A false result needs no message here, since the recalculation has already dealt with the
  // refusal or the error.
  if (LocalRecalculate_New(false))
    ui::MsgBox("Recálculo efetuado.", ui::vbOKOnly | ui::vbInformation, core::kAppTitle);
}

// With full set, as after an item's detail dialog, the extension sums are written too and the
// import question may be asked; after an added item only the header sums and the total are.
void frm_ConsultaNotaFiscal::refresh_totals(bool full) {
  // The import question comes before the writes, so it never waits inside the transaction.
  const bool import_total =
      full && is::has_import_items(key_) &&
      ask("A nota foi identificada como sendo de importação (CFOP iniciando com 3), deseja que o "
          "total da nota fiscal seja atualizado para o mesmo valor da base do icms?");
  try {
    Marn_Generic::TransactionScope tx("frm_ConsultaNotaFiscal.refresh_totals()");
    // Read once inside the transaction, so every write below works from the same set of sums.
    const is::ItemSums s = is::item_sums(key_);
    is::write_header_sums(key_, s);
    if (full) is::write_extension_sums(key_, s);
    // The column-based total gets only the key and an extra amount, so the header sums must be
    // written before it. If cut2 leaves 10.50 for ipi_devol and 4.25 for fcp_st, a full refresh
    // passes 14.75; otherwise a default Money is passed.
    if (import_total)
      is::write_total(key_, s.base_icms);
    else
      is::write_total_from_columns(key_,
                                   full ? is::cut2(s.ipi_devol) + is::cut2(s.fcp_st) : is::Money());
    tx.commit();
  } catch (const std::exception&) {
    Marn_Generic::HandleError(true, true, "frm_ConsultaNotaFiscal.refresh_totals()");
  }
  // Runs after a failure too, so the screen goes back to what is stored.
  CarregaNotaFiscal(key_);
}

// Looks only at the first selected row. An empty result covers no selection, a row without a
// record and a record too short to hold the key column, so callers need a single test.
std::string frm_ConsultaNotaFiscal::selected_item_key() {
  if (rptItens.SelectedRows().Count() == 0) return {};
  const ui::ReportRecord* r = rptItens.SelectedRows().Row(0).Record();
  if (r == nullptr || r->ItemCount() <= kColItemPkey) return {};
  return vb::Trim(r->Item(kColItemPkey).Value().text_or_empty());
}

void frm_ConsultaNotaFiscal::cmdAdicionar_Click() {
  if (key_.empty()) return;
  if (!viewer_dialogs().new_item) return warn(kNotAvailable);
  // The dialog's false result means there is nothing to sum again, so totals and screen are left
  // alone.
  if (viewer_dialogs().new_item(key_)) refresh_totals(false);
}

void frm_ConsultaNotaFiscal::cmdDetalhes_Click() {
  const std::string item = selected_item_key();
  if (item.empty()) return;
  if (!viewer_dialogs().detail_item) return warn(kNotAvailable);
  // The second argument tells the dialog whether the document is being changed; the totals are
  // summed again only when it returns true.
  if (viewer_dialogs().detail_item(item, document_change_)) refresh_totals(true);
}

}  // namespace invoicing::viewer
