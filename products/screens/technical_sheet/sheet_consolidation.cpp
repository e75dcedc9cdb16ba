#include "products/screens/technical_sheet/sheet_consolidation.h"

#include <exception>
#include <optional>

#include "core/clock/marn_generic_server_date.h"
#include "core/data/marn_generic_transaction.h"
#include "core/data/marn_generic_work.h"
#include "core/screens/dialogs/frmGeneric_Combo.h"
#include "core/screens/forms/form_instances.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "products/technical_sheet/sheet_store.h"
#include "products/technical_sheet/summary_store.h"
#include "security/rights/Cls_Security.h"

namespace products::technical_sheet {
namespace {

db::Connection& conn() { return Session().Connection(); }

constexpr const char* kSource = "frmProduct_Maintenance.Ficha_Tecnica_Consolidar()";

std::string code_of(const std::string& key) {
  const std::optional<ProductHead> head = product(conn(), key);
  return head ? head->code : std::string();
}

// The choice dialog with one entry per marked product ("code - description"); the index of the
// product kept, or nullopt when the user left without choosing.
std::optional<int> choose_kept(const std::vector<std::string>& keys) {
  Forms().unload<frmGeneric_Combo>();
  frmGeneric_Combo& dialog = Forms().renew<frmGeneric_Combo>();
  dialog.Load();
  dialog.SetCaption("Inativar e Substituir Matérias-Prima");
  dialog.panMessage.SetCaption(
      "Informe abaixo qual dos itens será mantido oficialmente. ATENÇÃO: Os demais serão "
      "SUBSTITUÍDOS pelo item selecionado em todas as fichas técnicas existentes e "
      "posteriormente serão inativados.");
  for (const std::string& key : keys) {
    const std::optional<ProductHead> head = product(conn(), key);
    dialog.cboGeneric.AddItem(head ? head->code + " - " + head->description : key);
  }
  dialog.ShowModal();
  const frmGeneric_Combo* shown = Forms().find<frmGeneric_Combo>();
  if (shown == nullptr || !shown->Sucess() || shown->cboGeneric.ListIndex() < 0)
    return std::nullopt;
  return shown->cboGeneric.ListIndex();
}

}  // namespace

void run_sheet_consolidation(const std::vector<std::string>& marked_keys) {
  const std::optional<int> chosen = choose_kept(marked_keys);
  if (!chosen) return;
  if (ui::MsgBox("Confirma substituição nas fichas técnicas e inativação dos demais produtos por "
                 "este selecionado?",
                 ui::vbYesNo | ui::vbQuestion, core::kAppTitle) != ui::vbYes)
    return;
  const std::string kept = marked_keys[static_cast<std::size_t>(*chosen)];
  int refused = 0;
  try {
    Marn_Generic::BusyWork busy("Processando...");
    Marn_Generic::TransactionScope tx(conn(), kSource);
    const std::string kept_code = code_of(kept);
    const std::string date = vb::Format(db::Value(Marn_Generic::GetServerDate()), "yyyy-mm-dd");
    for (const std::string& key : marked_keys) {
      if (key == kept) continue;
      refused += summary::consolidate_component(conn(), key, kept).refused;
      const std::string code = code_of(key);
      std::string event;
      Cls_Security().Add_Evento(event, code, true, Session().UserKey, Session().UserKey, "",
                                "O item [" + code + "] (prod_pkey = " + key +
                                    ") foi inativado e substituido nas fichas tecnicas por [" +
                                    kept_code + "] (prod_pkey = " + kept + ")",
                                date, Session().Computer);
    }
    tx.commit();
  } catch (const std::exception& e) {
    // The transaction is rolled back before the user reads why.
    ui::MsgBox(std::string("Não foi possível concluir devido ao erro abaixo:\r\n\r\n") + e.what(),
               ui::vbOKOnly);
    return;
  }
  if (refused > 0)
    ui::MsgBox(std::to_string(refused) +
                   " estrutura(s) não foram alteradas: o item mantido contém o produto da "
                   "estrutura, o que causaria ligações recursivas infinitas.",
               ui::vbExclamation, core::kAppTitle);
  ui::MsgBox("Substituição efetuada com sucesso.", ui::vbInformation, core::kAppTitle);
}

}  // namespace products::technical_sheet
