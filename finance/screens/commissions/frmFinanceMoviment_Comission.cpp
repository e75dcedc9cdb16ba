/*
 * Shows the titles handed to it with what each still has pending for commission, lets the user
 * adjust the amount to release and posts the releases. release_commission is the entry: it loads a
 * fresh form, adds the title keys, fills the grid and shows it modally. VoqLoad builds the grid
 * from keys_ and the chosen base, value_changing checks edits against the pending amount, and
 * cmdLancar_Click collects the rows and hands them to the store. The keys have to be added before
 * VoqLoad, which does nothing without them.
 */
#include "finance/screens/commissions/frmFinanceMoviment_Comission.h"

#include <cctype>

#include "core/data/marn_generic_sql.h"
#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/screens/reports/Cls_CodeJock.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/text/voq_proc_text.h"
#include "finance/commissions/commission_release_store.h"
#include "finance/engine/engine_support.h"
#include "finance/screens/commissions/commission_form_support.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/placement.h"
#include "platform/ui/report_row.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "security/rights/Cls_Security.h"

namespace finance::commissions {
namespace {

constexpr const char* kStandard = "Standard";

std::string standard(vb::Currency value) { return vb::Format(db::Value(value), kStandard); }

}  // namespace

frmFinanceMoviment_Comission::frmFinanceMoviment_Comission() : ui::Form(kFormName) {
  SetCaption("Movimentação Financeira para Liberação de Comissão");
  SetKeyPreview(true);
  lblLabel.SetCaption(
      "A listagem abaixo exibe os títulos marcados e sua situação frente à liberação de "
      "comissão.\r\nConfirme ou altere a base da comissão a liberar e clique em \"Lançar\".\r\n"
      "Para informar outro valor, dê um duplo clique na coluna \"Comissionar\".");
  struct Column {
    const char* caption;
    int width, alignment;
  };
  const Column columns[] = {
      {"Documento", 13, ui::vbCenter},           {"Sacado", 25, ui::vbLeftJustify},
      {"Vencimento", 10, ui::vbCenter},          {"Valor Emissão", 10, ui::vbRightJustify},
      {"Valor Quitado", 10, ui::vbRightJustify}, {"Já Comissionado", 12, ui::vbRightJustify},
      {"Pendente", 10, ui::vbRightJustify},      {"Comissionar", 10, ui::vbRightJustify}};
  int index = 0;
  // A column's place in the array is its index, and VoqLoad adds the record items in this same
  // order, so the two must change together.
  for (const Column& c : columns) {
    ui::ReportColumn& column = rptTitulos.Columns().Add(index, c.caption, c.width * 10);
    column.SetAlignment(c.alignment);
    column.SetHeaderAlignment(c.alignment);
    column.SetEditable(index == kComissionar);
    ++index;
  }
  rptTitulos.Columns().Add(kTorePkey, "Tore_Pkey", 0, false).SetVisible(false);
  rptTitulos.SetAllowEdit(true);
  rptTitulos.ValueChanging = [this](ui::ReportRow&, ui::ReportColumn& column,
                                    ui::ReportRecordItem& item, vb::Variant& value, bool& cancel) {
    if (column.ItemIndex() == kComissionar) value_changing(item, value, cancel);
  };
  ui::Placement form(*this);
  form.wide(lblLabel).wide(rptTitulos);
  form.row().field(optQuitado).field(optEmissao).done();
  form.field("Movimento de Liberação:", cboMovimento);
  form.field("Observações do Movimento:", txtMemo);
  form.buttons({cmdLancar, cmdCancelar});
  optQuitado.Click = [this] { VoqLoad(); };
  optEmissao.Click = [this] { VoqLoad(); };
  cmdLancar.Click = [this] { cmdLancar_Click(); };
  cmdCancelar.Click = [this] { Unload(); };
}

void frmFinanceMoviment_Comission::Form_Load() {
  Voq_Proc::CenterForm(*this);
  txtMemo.SetText("MOVIMENTAÇÃO POR LIBERAÇÃO DE COMISSÃO");
  // The key is pushed behind 200 blanks, and cmdLancar_Click cuts it back off the right end.
  for (const KeyedText& t : release_types())
    cboMovimento.AddItem(t.text + std::string(200, ' ') + t.key);
  if (cboMovimento.ListCount() > 0) cboMovimento.SetListIndex(0);
  optQuitado.SetValue(true);
}

// Converts plain a to z alone; accented letters pass unchanged. The form receives the keys before
// its controls because the constructor turned key preview on.
void frmFinanceMoviment_Comission::Form_KeyPress(int& KeyAscii) {
  if (KeyAscii >= 'a' && KeyAscii <= 'z') KeyAscii = std::toupper(KeyAscii);
}

// Rebuilds the grid, so a change of base discards typed amounts and proposes the full pending
// amount again. Without keys it returns at once, which covers option clicks that come before
// release_commission has added any.
void frmFinanceMoviment_Comission::VoqLoad() {
  if (keys_.empty()) return;
  const bool issue_base = optEmissao.Value();
  rptTitulos.Records().DeleteAll();
  for (const ReleaseTitle& t : release_titles(keys_)) {
    ui::ReportRecord& r = rptTitulos.Records().Add();
    r.AddItem(t.document);
    r.AddItem(t.customer);
    r.AddItem(t.due ? vb::Variant(*t.due) : vb::Variant())
        .SetCaption(t.due ? vb::Format(db::Value(*t.due), "dd/mm/yyyy") : std::string());
    for (vb::Currency v : {t.issued, t.settled, t.released, t.pending(issue_base)})
      r.AddItem(vb::Variant(v)).SetCaption(standard(v));
    // The amount to release starts at the full pending amount on the chosen base and is the one
    // item opened for editing here.
    ui::ReportRecordItem& release = r.AddItem(vb::Variant(t.pending(issue_base)));
    release.SetCaption(standard(t.pending(issue_base)));
    release.SetEditable(true);
    release.SetBackColor(ui::RGB(235, 235, 235));
    r.AddItem(t.key);
  }
  Cls_CodeJock grid;
  for (int column : {kEmissao, kQuitado, kComissionado, kPendente})
    grid.AddSubtotal(column, kStandard);
  grid.DoSubtotal(rptTitulos);
  rptTitulos.Populate();
}

void frmFinanceMoviment_Comission::refuse(const char* message) {
  Voq_Proc::ShowTaskDialog(&tskDialog, "Conteúdo Inválido", message, "", core::kAppTitle, "", 1, 1,
                           3);
}

void frmFinanceMoviment_Comission::value_changing(ui::ReportRecordItem& item, vb::Variant& value,
                                                  bool& cancel) {
  const std::optional<vb::Currency> v = typed_amount(value);
  if (!v) {
    refuse("O valor preenchido é inválido para este campo.");
    cancel = true;
    return;
  }
  if (*v > item.Record().Item(kPendente).Value().to_currency()) {
    refuse("O valor liberado não pode superar o valor pendente.");
    cancel = true;
    return;
  }
  // Replaces the typed text by the cut amount, which cmdLancar_Click later reads as currency; the
  // caption is set too so that the cell shows the same figure.
  value = vb::Variant(*v);
  item.SetCaption(standard(*v));
}

void frmFinanceMoviment_Comission::cmdLancar_Click() {
  if (cboMovimento.ListIndex() < 0) return warn("Selecione um movimento de liberação primeiro.");
  std::vector<Release> releases;
  bool any = false;
  // Rows with zero are collected as well; any merely makes sure that at least one amount is
  // positive.
  for (int i = 0; i < rptTitulos.Records().Count(); ++i) {
    const ui::ReportRecord& r = rptTitulos.Records().Record(i);
    const vb::Currency v = r.Item(kComissionar).Value().to_currency();
    any = any || v > vb::Currency();
    releases.push_back({r.Item(kTorePkey).Value().text_or_empty(), v});
  }
  if (!any) return warn("Pelo menos 1 título precisa ter o valor a comissionar maior que zero.");
  if (Cls_Security().HasFunctionAcess("BLOQUEAR BOTÃO MOVIMENTAR"))
    return warn("Acesso Negado. Seu usuário não possui permissão para movimentar títulos.");
  if (ui::MsgBox("Confirma liberação ?", ui::vbYesNo | ui::vbQuestion, core::kAppTitle) !=
      ui::vbYes)
    return;
  // With an eight-character key the last 50 characters are 42 blanks and the key, and trimming
  // leaves the key. The 200 blanks keep the description out of that cut.
  const std::string type = vb::Trim(vb::Right(cboMovimento.Text(), 50));
  std::string title;
  ReleaseOutcome outcome;
  {
    ui::BusyPointer busy;
    outcome = post_releases(type, vb::Trim(txtMemo.Text()), optEmissao.Value(), releases, title);
  }
  if (outcome == ReleaseOutcome::AbovePending) {
    // Another workstation released part of it meanwhile: nothing was posted; the list shows
    // what is left.
    warn(
        "A comissão de um dos títulos foi liberada por outra estação e o valor a comissionar "
        "supera o valor pendente. Revise os valores.");
    return VoqLoad();
  }
  if (outcome == ReleaseOutcome::Refused)
    ui::MsgBox(
        "Ocorreu uma falha durante tentativa de gerar os movimentos financeiros nos títulos "
        "selecionados!",
        ui::vbOKOnly | ui::vbCritical, core::kAppTitle);
  Unload();
}

// Unloading first discards an instance that may still hold earlier keys. Load runs before the keys
// are added, so the grid needs the explicit VoqLoad; ShowModal returns when the form closes, and
// the last unload drops the instance.
void release_commission(const std::vector<std::string>& keys) {
  Forms().unload<frmFinanceMoviment_Comission>();
  frmFinanceMoviment_Comission& f = Forms().get<frmFinanceMoviment_Comission>();
  f.Load();
  for (const std::string& key : keys) f.AddAccount(key);
  f.VoqLoad();
  f.ShowModal();
  Forms().unload<frmFinanceMoviment_Comission>();
}

}  // namespace finance::commissions
