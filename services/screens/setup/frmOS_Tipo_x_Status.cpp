/*
 * Maintains which service order statuses are linked to which order types. The two lists supply the
 * keys for a new link, and the grid shows the existing links with their keys in hidden columns,
 * from which a removal takes them. Each change goes straight to the setup store, and
 * `Atualizar_Grade` then rebuilds the grid from it, so the grid holds no state of its own.
 */
#include "services/screens/setup/frmOS_Tipo_x_Status.h"

#include "core/data/marn_generic_error.h"
#include "core/screens/forms/main_window_services.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui/picture_box.h"
#include "platform/ui/placement.h"
#include "services/setup/service_setup_store.h"

namespace services::setup {

frmOS_Tipo_x_Status::frmOS_Tipo_x_Status() : ui::Form("frmOS_Tipo_x_Status") {
  SetCaption("Tipos de OS x Status de OS");
  cmdAtrelar.Click = [this] { cmdAtrelar_Click(); };
  cmdRemover.Click = [this] { cmdRemover_Click(); };
  cmdFechar.Click = [this] { Unload(); };
  ui::Placement(*this)
      .row()
      .field("Tipo de OS:", cboOS_Tipo)
      .field("Status de OS:", cboOS_Status)
      .field(cmdAtrelar)
      .done()
      .wide(rptOS)
      .buttons({cmdRemover, cmdFechar});
  // Column order must follow the `kCol` constants and the order in which `Atualizar_Grade` adds
  // items. A width of 0 hides a column: the two keys are there for `cmdRemover_Click`, not for the
  // user.
  const std::pair<const char*, int> columns[] = {
      {"Tipo OS", 50}, {"Status OS", 50}, {"osxx_osti_fkey", 0}, {"osxx_osst_fkey", 0}};
  int c = 0;
  for (const auto& [caption, width] : columns)
    rptOS.Columns().Add(c++, caption, width).SetVisible(width > 0);
}

void frmOS_Tipo_x_Status::Form_Load() {
  Voq_Proc::CenterForm(*this);
  for (const KeyedText& t : order_types()) ui::add_keyed(cboOS_Tipo, t.text, t.key);
  for (const KeyedText& s : order_statuses()) ui::add_keyed(cboOS_Status, s.text, s.key);
  // The watermark is optional: without a main window or a logo the grid simply has none.
  if (core::MainWindowServices* main = core::main_window()) {
    if (ui::PictureBox* logo = main->picLogo_Watermark()) rptOS.SetWatermark(logo->Picture(), 20);
  }
  Atualizar_Grade();
}

// Fills in the title, footer and footer icon shared by this form's dialogs, and returns the button
// chosen, which only the removal question looks at.
int frmOS_Tipo_x_Status::task(const std::string& instruction, const std::string& text, int buttons,
                              int icon) {
  return Voq_Proc::ShowTaskDialog(&tskDialog, instruction, text, "", core::kAppTitle,
                                  Voq_Proc::kTaskDialogFooter, buttons, icon,
                                  Voq_Proc::kTaskIconInformation);
}

void frmOS_Tipo_x_Status::Atualizar_Grade() {
  rptOS.Records().DeleteAll();
  for (const StatusLink& l : status_links()) {
    ui::ReportRecord& r = rptOS.Records().Add();
    // The items are added by position, texts first and keys after, so that `kColTipoKey` and
    // `kColStatusKey` find the keys at 2 and 3.
    for (const std::string* t : {&l.type, &l.status, &l.type_key, &l.status_key})
      r.AddItem(vb::Variant(*t));
  }
  rptOS.Populate();
}

void frmOS_Tipo_x_Status::cmdAtrelar_Click() {
  const std::string type = ui::selected_key(cboOS_Tipo);
  const std::string status = ui::selected_key(cboOS_Status);
  if (type.empty() || status.empty())
    return (void)task("Relacionar Tipo x Status",
                      "Selecione corretamente um Tipo e um Status para que ambos sejam "
                      "relacionados.",
                      Voq_Proc::kTaskOk, Voq_Proc::kTaskIconWarning);
  bool linked = false;
  try {
    linked = link_status(type, status);
  } catch (const std::exception&) {
    // After an error the grid and both selections stay as they were, so the user can try again.
    Marn_Generic::HandleError(true, false, Name() + ".cmdAtrelar_Click()");
    return;
  }
  // An existing link is reported but not treated as an error: the grid is still refreshed and both
  // lists are cleared for the next pair.
  if (!linked)
    task("Relacionar Tipo x Status", "Este Status já está relacionado a este Tipo.",
         Voq_Proc::kTaskOk, Voq_Proc::kTaskIconInformation);
  Atualizar_Grade();
  cboOS_Tipo.SetListIndex(-1);
  cboOS_Status.SetListIndex(-1);
}

void frmOS_Tipo_x_Status::cmdRemover_Click() {
  // Only the first selected row is used. With no row selected both keys come out empty and the
  // check below asks for a selection.
  const ui::ReportRecord* r =
      rptOS.SelectedRows().Count() > 0 ? rptOS.SelectedRows().Row(0).Record() : nullptr;
  const std::string type = r ? r->Item(kColTipoKey).Value().text_or_empty() : "";
  const std::string status = r ? r->Item(kColStatusKey).Value().text_or_empty() : "";
  if (type.empty() || status.empty())
    return (void)task("Remover Relação", "Seleciona uma relação na lista abaixo primeiro.",
                      Voq_Proc::kTaskOk, Voq_Proc::kTaskIconWarning);
  // Without its last link a status is offered for every type: the question says so.
  std::string question = "Confirma a quebra da relação?";
  // The count is taken before the removal, so 1 means that the link about to go is the status's
  // last.
  if (status_link_count(status) == 1)
    question +=
        "\r\n\r\nEsta é a última relação do Status: sem ela, ele passará a ser oferecido "
        "para todos os Tipos de OS.";
  if (task("Remover Relação", question, Voq_Proc::kTaskYesNo, 5) == Voq_Proc::kTaskYes)
    unlink_status(type, status);
  // The grid is rebuilt even when the user declines, which also picks up links changed elsewhere
  // meanwhile.
  Atualizar_Grade();
}

}  // namespace services::setup
