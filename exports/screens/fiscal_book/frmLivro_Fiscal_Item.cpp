/*
 * Shows the fiscal-book values of one outgoing item and writes the corrections back. The dialog
 * hook at the end creates a fresh form, loads it, hands it the item key and shows it modally.
 * VoqLoad keeps the key in fiot_pkey_, which later decides whether saving is possible and which
 * row is written. show_values and values carry the same set of fields in opposite directions
 * between the controls and a BookValues. Saving goes through the access right, the value check and
 * a confirmation before the store is called.
 */
#include "exports/screens/fiscal_book/frmLivro_Fiscal_Item.h"

#include <stdexcept>

#include "core/data/marn_generic_error.h"
#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/services/hook_registry.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "exports/fiscal_book/fiscal_book_store.h"
#include "invoicing/viewer/frm_ConsultaNotaFiscal_dialogs.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/placement.h"
#include "platform/vb/strings.h"
#include "security/rights/record_rights.h"

namespace exports::fiscal_book {

frmLivro_Fiscal_Item::frmLivro_Fiscal_Item() : ui::Form("frmLivro_Fiscal_Item") {
  SetCaption("Livro Fiscal - Detalhamento de Item");
  txtCFOP.SetMaxLength(5);
  txtSit_Trib_A.SetMaxLength(1);
  for (ui::TextBox* t : {&txtSit_Trib, &txtCSOSN}) t->SetMaxLength(3);
  for (ui::TextBox* t : {&txtCST_IPI, &txtCST_PIS, &txtCST_Cofins}) t->SetMaxLength(2);
  // Only the four rates get four decimals; the bases and tax values keep the control's own
  // setting.
  for (ui::NumericEdit* n : {&txtICMS, &txtIPI, &txtPIS, &txtCOFINS}) n->SetDecimals(4);

  ui::Placement form(*this);
  panProduto_Descricao.SetAlignment(ui::vbLeftJustify);
  form.row().field("Produto", panProduto_Codigo).field(panProduto_Descricao);
  form.wide(fraCFOP);
  form.row().field(fraICMS).field(fraIPI);
  form.row().field(fraPIS).field(fraCOFINS);
  form.wide(fraCST).buttons({cmdSalvar, cmdCancelar});
  ui::Placement(fraCFOP).field(txtCFOP);
  // The four tax frames share one layout, so a change here reaches ICMS, IPI, PIS and COFINS
  // alike.
  auto taxes = [](ui::Frame& frame, ui::NumericEdit& rate, ui::NumericEdit& base,
                  ui::NumericEdit& value) {
    ui::Placement(frame)
        .field("%Alíquota:", rate)
        .field("Base de Cálculo:", base)
        .field("Valor do Imposto:", value);
  };
  taxes(fraICMS, txtICMS, txtICMS_Valor_Base, txtICMS_Valor);
  taxes(fraIPI, txtIPI, txtIPI_Valor_Base, txtIPI_Valor);
  taxes(fraPIS, txtPIS, txtPIS_Valor_Base, txtPIS_Valor);
  taxes(fraCOFINS, txtCOFINS, txtCOFINS_Valor_Base, txtCOFINS_Valor);
  ui::Placement cst(fraCST);
  cst.row().field("ICMS:", txtSit_Trib_A).field(txtSit_Trib).field("CSOSN:", txtCSOSN);
  cst.row().field("IPI:", txtCST_IPI).field("PIS:", txtCST_PIS).field("COFINS:", txtCST_Cofins);

  cmdSalvar.Click = [this] { cmdSalvar_Click(); };
  cmdCancelar.Click = [this] { cmdCancelar_Click(); };
}

void frmLivro_Fiscal_Item::Form_Load() { Voq_Proc::CenterForm(*this); }

void frmLivro_Fiscal_Item::VoqLoad(const std::string& sFiot_Pkey, const std::string& sFiit_Pkey) {
  // The outgoing key wins when both are given. Setting one key clears the other, so a reused form
  // can't save to the item of an earlier opening.
  if (!vb::Trim(sFiot_Pkey).empty()) {
    fiot_pkey_ = sFiot_Pkey;
    fiit_pkey_.clear();
    Carregar_Livro(sFiot_Pkey);
  } else if (!vb::Trim(sFiit_Pkey).empty()) {
    fiit_pkey_ = sFiit_Pkey;
    fiot_pkey_.clear();
  }
  // Saving works on fiot_pkey_ alone, so the button needs that key as well as the right to correct
  // the book.
  cmdSalvar.SetEnabled(!fiot_pkey_.empty() && may_correct_book());
}

void frmLivro_Fiscal_Item::Carregar_Livro(const std::string& key) {
  db::Connection& conn = Session().Connection();
  // Must come before the read: the row is created from the item at the first opening, and without
  // it there would be nothing to load. On failure the controls are left as they are.
  if (!ensure_book_row(conn, key)) return;
  const std::optional<BookRow> row = load_book_row(conn, key);
  if (!row) return;
  panProduto_Codigo.SetCaption(row->product_code);
  panProduto_Descricao.SetCaption(row->product_desc);
  show_values(row->values);
}

// Counterpart of values(). A field added to BookValues has to be added in both, or a save would
// write its default value instead of what was loaded.
void frmLivro_Fiscal_Item::show_values(const BookValues& v) {
  txtCFOP.SetText(v.cfop);
  txtICMS.SetValue(v.icms_rate);
  txtICMS_Valor_Base.SetValue(v.icms_base);
  txtICMS_Valor.SetValue(v.icms_value);
  txtIPI.SetValue(v.ipi_rate);
  txtIPI_Valor_Base.SetValue(v.ipi_base);
  txtIPI_Valor.SetValue(v.ipi_value);
  txtPIS.SetValue(v.pis_rate);
  txtPIS_Valor_Base.SetValue(v.pis_base);
  txtPIS_Valor.SetValue(v.pis_value);
  txtCOFINS.SetValue(v.cofins_rate);
  txtCOFINS_Valor_Base.SetValue(v.cofins_base);
  txtCOFINS_Valor.SetValue(v.cofins_value);
  txtSit_Trib_A.SetText(v.icms_origin);
  txtSit_Trib.SetText(v.icms_cst);
  txtCSOSN.SetText(v.icms_csosn);
  txtCST_IPI.SetText(v.ipi_cst);
  txtCST_PIS.SetText(v.pis_cst);
  txtCST_Cofins.SetText(v.cofins_cst);
}

// Collects the controls into a new BookValues without checking them; cmdSalvar_Click does that.
// Texts are trimmed, so " 5102" becomes "5102" and a field of blanks becomes empty.
BookValues frmLivro_Fiscal_Item::values() const {
  BookValues v;
  v.cfop = vb::Trim(txtCFOP.Text());
  v.icms_rate = txtICMS.Value();
  v.icms_base = txtICMS_Valor_Base.Value();
  v.icms_value = txtICMS_Valor.Value();
  v.ipi_rate = txtIPI.Value();
  v.ipi_base = txtIPI_Valor_Base.Value();
  v.ipi_value = txtIPI_Valor.Value();
  v.pis_rate = txtPIS.Value();
  v.pis_base = txtPIS_Valor_Base.Value();
  v.pis_value = txtPIS_Valor.Value();
  v.cofins_rate = txtCOFINS.Value();
  v.cofins_base = txtCOFINS_Valor_Base.Value();
  v.cofins_value = txtCOFINS_Valor.Value();
  v.icms_origin = vb::Trim(txtSit_Trib_A.Text());
  v.icms_cst = vb::Trim(txtSit_Trib.Text());
  v.icms_csosn = vb::Trim(txtCSOSN.Text());
  v.ipi_cst = vb::Trim(txtCST_IPI.Text());
  v.pis_cst = vb::Trim(txtCST_PIS.Text());
  v.cofins_cst = vb::Trim(txtCST_Cofins.Text());
  return v;
}

void frmLivro_Fiscal_Item::cmdSalvar_Click() {
  if (fiot_pkey_.empty()) return;
  // The right is asked again at the click and not inferred from the button's state, since this
  // public method can also be called directly.
  if (!may_correct_book()) {
    ui::MsgBox(security::kAccessDeniedText, ui::vbExclamation, security::kAccessDeniedTitle);
    return;
  }
  const BookValues v = values();
  // A returned text means the values are refused. This runs before the confirmation, so the user
  // is only asked about values that can be saved.
  if (const auto problem = book_values_problem(v)) {
    ui::MsgBox(*problem, ui::vbExclamation, core::kAppTitle);
    return;
  }
  if (ui::MsgBox("Confirma alteração no Livro?", ui::vbYesNo | ui::vbQuestion, core::kAppTitle) !=
      ui::vbYes)
    return;
  try {
    save_book_row(Session().Connection(), fiot_pkey_, v);
  } catch (...) {
    // After a failed save the form stays open with the typed values, so the user can try again.
    Marn_Generic::HandleError(true, false, "frmLivro_Fiscal_Item.cmdSalvar_Click");
    return;
  }
  Unload();
}

void frmLivro_Fiscal_Item::cmdCancelar_Click() { Unload(); }

void install_fiscal_book_dialog() {
  core::services::install(invoicing::viewer::viewer_dialogs().fiscal_book_item,
                          [](const std::string& fiot_pkey) {
                            if (vb::Trim(fiot_pkey).empty()) return;
                            // Discards an instance left from an earlier opening, so get returns a
                            // new form without the previous item's values or keys.
                            Forms().unload<frmLivro_Fiscal_Item>();
                            frmLivro_Fiscal_Item& f = Forms().get<frmLivro_Fiscal_Item>();
                            f.Load();
                            // The values have to be in place before ShowModal, which returns only
                            // when the form is closed.
                            f.VoqLoad(fiot_pkey, "");
                            f.ShowModal();
                          });
}

}  // namespace exports::fiscal_book
