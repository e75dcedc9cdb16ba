// The viewer's text aids: the NFS-e service description composed from a service order's
// printed service items (the custom trigger of one installation), and the fiscal histories
// that replace or extend the four observation boxes. Only the boxes change; the save stores
// them.
#include <cmath>

#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/text/voq_proc_text.h"
#include "invoicing/screens/viewer/frm_ConsultaNotaFiscal.h"
#include "invoicing/viewer/header_store.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"

namespace invoicing::viewer {
namespace {

void warn(const std::string& text) {
  ui::MsgBox(text, ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
}

}  // namespace

// Maps an index from 0 to 3 to its observation box. apply_history uses the same index for
// cboHistorico, so both orders must stay matched. The index is not checked, and any other value
// reads past the array.
ui::TextBox& frm_ConsultaNotaFiscal::history_box(int index) {
  ui::TextBox* boxes[] = {&txtMemo, &txtMemo2, &txtMemo_Interno, &txtMemo_infAdFisco};
  return *boxes[index];
}

void frm_ConsultaNotaFiscal::apply_history(int index, bool append) {
  ui::ComboBox& list = cboHistorico[index];
  if (list.ListIndex() < 0) return warn("Selecione um histórico primeiro.");
  // The history's key sits in the last ten characters of the list entry; Val turns that tail into
  // the number history_text looks up.
  const long id = static_cast<long>(vb::Val(vb::Trim(vb::Right(list.Text(), 10))));
  const std::string text = store::history_text(id);
  ui::TextBox& box = history_box(index);
  box.SetText(append ? box.Text() + text : text);
}

void frm_ConsultaNotaFiscal::mnuGerar_Servico_Custom_Click() {
  if (Session().CustomizationId != "BRASEVO")
    return warn("Nenhum gatilho customizado foi localizado.");
  Importar_Servicos_OS();
}

// Builds the whole text first and sets the box last, so a cancelled prompt or an unknown order
// leaves the description as it was. On success the previous description is replaced, not extended.
void frm_ConsultaNotaFiscal::Importar_Servicos_OS() {
  const std::string typed =
      ui::InputBox("Informe o número da OS:", "Importação de Serviços de OS", "");
  if (vb::Trim(typed).empty()) return;
  const std::vector<store::ServiceLine> lines =
      store::service_order_lines(Voq_Proc::ZeroFill(vb::Trim(typed), 10));
  if (lines.empty()) return warn("OS não encontrada.");
  std::string text = "REF. OS " + typed + "\r\n";
  for (const store::ServiceLine& l : lines) {
    // Both raw values carry the currency scale, so their product is divided by it once. For 3
    // units at 12.50: 125000 * 30000 / 10000 = 375000, which is 37.50. Widening to long double
    // before multiplying keeps the product out of 64-bit integer range limits.
    const vb::Currency subtotal = vb::Currency::from_raw(static_cast<std::int64_t>(std::llround(
        static_cast<long double>(l.price.raw()) * l.qty.raw() / vb::Currency::kScale)));
    text += l.desc + " - QTDE: " + std::to_string(l.qty.raw() / vb::Currency::kScale) +
            " - UNIT: " + vb::Format(db::Value(l.price), "CURRENCY") +
            " - SUBTOTAL: " + vb::Format(db::Value(subtotal), "CURRENCY") + "\r\n";
  }
  // The due date belongs to the open document, not to the service order; without one the line is
  // left out.
  if (const std::optional<vb::DateTime> due = store::first_due_date(key_))
    text += "VENCIMENTO: " + vb::Format(db::Value(*due), "Short Date") + "\r\n";
  text += "Conforme Lei 12.741/12, valor aproximado dos tributos 17,35%, Fonte IBPT.";
  txtDescricao_Servico.SetText(text);
}

}  // namespace invoicing::viewer
