// The column edit of the nationalisation screen: one rate, tax situation code or list of import
// declarations asked for once, checked, confirmed and written into every ticked row.
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/session_context.h"
#include "core/text/voq_proc_text.h"
#include "platform/ui/desktop.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "purchasing/inbound/audit/nationalisation_store.h"
#include "purchasing/screens/inbound/audit/audit_cells.h"
#include "purchasing/screens/inbound/audit/frmDI.h"
#include "purchasing/screens/inbound/audit/frmNacionalizacao_New.h"

namespace purchasing::nationalisation {

namespace {

constexpr const char* kGroupTitle = "Alteração em Grupo";

// Ties a grid column to the question asked for it and to the table its answer is checked against.
struct CodeTarget {
  int column;
  const char* prompt;
  CodeTable table;
};
// A column missing here, and not one of the three rates or kDI, gets no answer from column_answer,
// so the edit ends before the confirmation. A column added here is also written by the last branch
// of cboColuna_Click, which keeps two characters, unless it gets a branch of its own as kCSTA has.
constexpr CodeTarget kCodes[] = {
    {kCSTA, "Entre com a CST ICMS A:", CodeTable::Origin},
    {kCSTICMS, "Entre com a CST ICMS B:", CodeTable::Icms},
    {kCSTPIS, "Entre com a CST PIS:", CodeTable::Pis},
    {kCSTCOFINS, "Entre com a CST COFINS:", CodeTable::Cofins},
    {kCSTIPI, "Entre com a CST IPI:", CodeTable::Ipi},
};

const CodeTarget* code_target(int column) {
  for (const CodeTarget& t : kCodes)
    if (t.column == column) return &t;
  return nullptr;
}

}  // namespace

void frmNacionalizacao_New::invalid_value(const std::string& message) {
  Voq_Proc::ShowTaskDialog(&tskDialog, "Valor Inválido", message, "", core::kAppTitle,
                           Voq_Proc::kTaskDialogFooter, Voq_Proc::kTaskOk,
                           Voq_Proc::kTaskIconWarning, Voq_Proc::kTaskIconInformation);
}

// The answer for a rate or code column once it has passed its check; none (the message shown)
// otherwise.
std::optional<std::string> frmNacionalizacao_New::column_answer(int column) {
  if (column == kPercICMS || column == kPercPIS || column == kPercCOFINS) {
    const std::string answer =
        vb::Trim(ui::InputBox("Entre com um valor numérico para a alíquota:", kGroupTitle, ""));
    // Text that cannot be read as an amount gives no rate and is refused by the same test as a
    // rate out of range. The limits themselves pass: 0 and 100 are accepted, 100.01 is not.
    const std::optional<double> rate = audit::typed_amount(vb::Variant(answer));
    if (!rate || *rate < 0 || *rate > 100) {
      invalid_value("O valor informado deve ser numérico e estar entre 0 e 100");
      return std::nullopt;
    }
    // The text goes back as typed, not the parsed number; cboColuna_Click converts and rounds it
    // when it writes the rows.
    return answer;
  }
  const CodeTarget* target = code_target(column);
  if (target == nullptr) return std::nullopt;
  const std::string answer = vb::Trim(ui::InputBox(target->prompt, kGroupTitle, ""));
  // IPI is the one code that may be left blank, so this must come before the table check. A blank
  // answer is then written with the value 0.
  if (column == kCSTIPI && answer.empty()) return answer;
  if (!code_exists(target->table, answer)) {
    invalid_value("A CST informada não consta na relaçãod e CST válidas.");
    return std::nullopt;
  }
  return answer;
}

void frmNacionalizacao_New::cboColuna_Click() {
  // Entry 0 stands for no column. The reset at the end of this method selects it, so a Click
  // raised by that reset stops here.
  if (cboColuna.ListIndex() <= 0) return;
  // The column number travels in the last ten characters of the entry's text: an entry ending in "
  // 12" gives column 12. The entries must keep that tail when their wording changes.
  const int column =
      static_cast<int>(vb::Val(vb::Trim(vb::Right(cboColuna.List(cboColuna.ListIndex()), 10))));
  std::optional<std::string> answer;
  std::shared_ptr<import::Cls_DI> declarations;
  if (column == kDI) {
    declarations = import::edit_import_declarations(std::make_shared<import::Cls_DI>());
  } else {
    answer = column_answer(column);
    if (!answer) return;
  }
  if (Voq_Proc::ShowTaskDialog(&tskDialog, kGroupTitle,
                               "Confirma a repetição desse valor em todos os itens selecionados?",
                               "", core::kAppTitle, Voq_Proc::kTaskDialogFooter,
                               Voq_Proc::kTaskYesNo, Voq_Proc::kTaskIconWarning,
                               Voq_Proc::kTaskIconInformation) != Voq_Proc::kTaskYes)
    return;
  // No list and an empty list mean the same: the ticked rows lose their declarations and show
  // "NÃO".
  const bool no_declarations = !declarations || declarations->Count() < 1;
  for (int i = 0; i < rptNacion.Records().Count(); ++i) {
    ui::ReportRecord& r = rptNacion.Records().Record(i);
    if (!r.Item(kS).Checked()) continue;
    ui::ReportRecordItem& item = r.Item(column);
    if (column == kDI) {
      // di_ is indexed by the row's position in the grid, so it has to stay in step with the
      // records. The ticked rows are given the same list object, not a copy for each.
      di_[i] = no_declarations ? nullptr : declarations;
      item.SetValue(no_declarations ? vb::Variant() : vb::Variant("SIM"));
      item.SetCaption(no_declarations ? "NÃO" : "SIM");
    } else if (column == kPercICMS || column == kPercPIS || column == kPercCOFINS) {
      // Rounding comes first so that the value, the caption and the recomputed tax agree: 7.456 is
      // kept as 7.46 and shown with two decimals and a percent sign.
      const double rate = Voq_Proc::RoundValue(vb::CDbl(vb::Variant(*answer)), 2);
      item.SetValue(rate);
      item.SetCaption(vb::Format(vb::Variant(rate), "Standard") + "%");
      // The tax's value follows its new rate, as when the rate is typed in the row.
      recompute(r, column);
    } else if (column == kCSTA) {
      item.SetValue(*answer);
      item.SetCaption(*answer);
    } else {
      // These codes are held as a number and shown as text. For "06" the value is 6 while the
      // caption keeps both digits; characters after the second are dropped, and a code that is not
      // numeric gets the value 0.
      const std::string two = vb::Left(*answer, 2);
      const std::string code = Voq_Proc::ZeroFill(two, 2);
      item.SetValue(static_cast<long>(vb::IsNumeric(vb::Variant(two)) ? vb::Val(two) : 0));
      item.SetCaption(code);
    }
  }
  rptNacion.Populate();
  // Back to entry 0, so that the same column can be picked again for another edit.
  cboColuna.SetListIndex(0);
}

}  // namespace purchasing::nationalisation
