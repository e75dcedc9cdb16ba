/*
 * Guides the user through three steps to export data: a saved profile, the tables and fields, then
 * format and folder. The ticks in the two lists are mirrored in an export object, while a shared
 * current item stands for the table whose fields are listed. A ticked table enters the export only
 * with its first ticked field and leaves it with its last. Loading a profile replays the same
 * ticks through the same handlers, so tables must be marked before their fields. The last step
 * runs the export and may save it as a profile.
 */
#include "forms/screens/export/frmExport.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <system_error>

#include "core/data/marn_generic_error.h"
#include "core/screens/dialogs/Cls_Dialog.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "forms/export/export_profile_store.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/desktop.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui/placement.h"
#include "platform/vb/strings.h"

namespace {

constexpr const char* kSource = "frmExport";

// Both sides of a name comparison go through this, so " customer " in a profile still finds
// "CUSTOMER" in the list.
std::string upper_trimmed(std::string_view s) { return vb::UCase(vb::Trim(s)); }

// Runs a read or write of the window; a failure is told through the error handler.
template <class Fn>
bool guarded(const char* routine, Fn&& fn) {
  // A retry calls fn again from its start; any other answer returns false, and callers that need
  // the data stop there.
  for (;;) {
    try {
      fn();
      return true;
    } catch (const std::exception&) {
      if (Marn_Generic::HandleError(true, false, std::string(kSource) + "." + routine) !=
          Marn_Generic::kErrorRetry)
        return false;
    }
  }
}

}  // namespace

frmExport::frmExport() : ui::Form("frmExport") {
  SetCaption("Exportação de Dados");
  tabExportacao.SetTabCaption(0, "Perfil");
  tabExportacao.SetTabCaption(1, "Tabelas e Campos");
  tabExportacao.SetTabCaption(2, "Formato e Destino");
  lvwTabelas.SetCheckboxes(true);
  lvwTabelas.SetFullRowSelect(true);
  lvwTabelas.AddColumn(-1, {}, "Entidade", 2400);
  lvwTabelas.AddColumn(-1, {}, "Descrição", 3000);
  // The columns of width 0 are not seen by the user. They carry the key, table name and condition
  // that the handlers read back from a row.
  lvwTabelas.AddColumn(-1, {}, "Pkey", 0);
  lvwTabelas.AddColumn(-1, {}, "TableName", 0);
  lvwTabelas.AddColumn(-1, {}, "WhereClause", 0);
  lvwCampos.SetCheckboxes(true);
  lvwCampos.SetFullRowSelect(true);
  lvwCampos.AddColumn(-1, {}, "Campos Exportados", 3000);
  lvwCampos.AddColumn(-1, {}, "Original_Name", 0);
  lvwCampos.AddColumn(-1, {}, "tefi_pkey", 0);
  dirExport.SetMaxLength(255);

  ui::Placement(*this).wide(tabExportacao).buttons({cmdBack, cmdForw, cmdCancelar});
  ui::Placement(tabExportacao, 0).wide(fraPerfil);
  ui::Placement(fraPerfil).field("Perfil:", cboPerfil).buttons({cmdExcluir, cmdRename});
  ui::Placement(tabExportacao, 1)
      .wide(lvwTabelas)
      .field(chkShowSystemTable)
      .wide(lvwCampos)
      .buttons({cmdMarcar, cmdDesmarcar});
  ui::Placement(tabExportacao, 2).wide(fraOpcoes).wide(fraFormato);
  ui::Placement(fraOpcoes).field(chkOriginalName).field(chkSaveProfile);
  ui::Placement(fraFormato)
      .field("Formato:", cboFormato)
      .row()
      .field("Pasta:", dirExport)
      .field(cmdPasta)
      .done()
      .wide(flbExport);

  cmdForw.Click = [this] { cmdForw_Click(); };
  cmdBack.Click = [this] { cmdBack_Click(); };
  cmdCancelar.Click = [this] { cmdCancelar_Click(); };
  cmdExcluir.Click = [this] { cmdExcluir_Click(); };
  cmdRename.Click = [this] { cmdRename_Click(); };
  cmdMarcar.Click = [this] { cmdMarcar_Click(); };
  cmdDesmarcar.Click = [this] { cmdDesmarcar_Click(); };
  cmdPasta.Click = [this] { cmdPasta_Click(); };
  cboPerfil.Click = [this] { profile_chosen(); };
  chkShowSystemTable.Click = [this] { ShowTables(chkShowSystemTable.Value() == ui::vbChecked); };
  lvwTabelas.ItemCheck = [this](ui::ListItem& row) { table_checked(row); };
  lvwTabelas.ItemClick = [this](ui::ListItem& row) { table_clicked(row); };
  lvwCampos.ItemCheck = [this](ui::ListItem& row) { field_checked(row); };
  // The file list follows the folder text, whether it was typed, picked in the dialog or set by a
  // profile.
  dirExport.Change = [this] { list_files(); };
}

void frmExport::Form_Load() {
  Voq_Proc::CenterForm(*this);
  ShowTables(false);
  // The keys "1" to "3" follow the list order, so a stored format number less one is its position
  // in the list.
  ui::add_keyed(cboFormato, "Microsoft Access 2000", "1");
  ui::add_keyed(cboFormato, "Extensible Markup Language (XML)", "2");
  ui::add_keyed(cboFormato, "Advanced Data Tablegram (ADTG)", "3");
  cboFormato.SetListIndex(0);
  // The error code form does not throw on a failed lookup; the path is then empty.
  std::error_code ec;
  dirExport.SetText(std::filesystem::current_path(ec).string());
  export_ = std::make_unique<Cls_Export>();
  current_.reset();
  show_tab(0);
  LoadProfiles();
}

void frmExport::Form_Unload(int&) {
  current_.reset();
  // A fresh export object replaces the used one, so the selection is dropped while the pointer
  // still refers to an object.
  export_ = std::make_unique<Cls_Export>();
}

void frmExport::LoadProfiles() {
  cboPerfil.Clear();
  guarded("LoadProfiles()", [&] {
    for (const forms::ExportProfileChoice& p : forms::export_profiles())
      ui::add_keyed(cboPerfil, p.name, p.key);
  });
  // Enabled even when no profile is selected; both handlers check the list index and do nothing at
  // -1.
  cmdExcluir.SetEnabled(true);
  cmdRename.SetEnabled(true);
}

void frmExport::profile_chosen() {
  const bool chosen = cboPerfil.ListIndex() >= 0;
  cmdExcluir.SetEnabled(chosen);
  cmdRename.SetEnabled(chosen);
}

// Rebuilds the table list from the catalogue. The marks come from the export object and not from
// the old rows, so toggling the system tables keeps tables that already have fields in the export.
void frmExport::ShowTables(bool bShowSistem) {
  ui::BusyPointer busy;
  lvwTabelas.ClearItems();
  guarded("ShowTables()", [&] {
    for (const forms::ExportCatalogueTable& t : forms::export_catalogue_tables()) {
      ui::ListItem& row = lvwTabelas.AddItem(-1, {}, t.alias);
      row.SetSubItems(kDescription, t.description);
      row.SetSubItems(kPkey, t.key);
      row.SetSubItems(kTableName, t.table_name);
      // A table that is in the export keeps its mark and its condition.
      if (Cls_Export::Item entry = export_->GetTable_Itens(t.table_name)) {
        row.SetChecked(true);
        row.SetSubItems(kWhereClause, entry->where_clause());
      }
    }
    // These rows get only a caption. Their empty key later tells LoadTableFields that there are no
    // catalogue columns to read.
    if (bShowSistem)
      for (const std::string& name : forms::database_tables()) lvwTabelas.AddItem(-1, {}, name);
  });
  // The rows were replaced, so no table is open any longer; a field tick must not reach the
  // previous item.
  lvwCampos.ClearItems();
  current_.reset();
}

// Shows the wanted tab and selects it before hiding the others, so the selected tab is never one
// that is being hidden.
void frmExport::show_tab(int tab) {
  for (int i = 0; i < tabExportacao.Tabs(); ++i)
    if (i == tab) tabExportacao.SetTabVisible(i, true);
  tabExportacao.SetTab(tab);
  for (int i = 0; i < tabExportacao.Tabs(); ++i)
    if (i != tab) tabExportacao.SetTabVisible(i, false);
}

void frmExport::NextStep() {
  if (tabExportacao.Tab() >= tabExportacao.Tabs() - 1) return;
  show_tab(tabExportacao.Tab() + 1);
}

void frmExport::PreviousStep() {
  if (tabExportacao.Tab() <= 0) return;
  show_tab(tabExportacao.Tab() - 1);
}

void frmExport::cmdBack_Click() { PreviousStep(); }

void frmExport::cmdForw_Click() {
  switch (tabExportacao.Tab()) {
    case 0:
      NextStep();
      // The profile is applied only on leaving the first step, so merely choosing one in the list
      // changes nothing in the selection.
      if (cboPerfil.ListIndex() >= 0) LoadProfile(ui::selected_key(cboPerfil));
      break;
    case 1:
      NextStep();
      break;
    default:
      perform_export();
  }
}

void frmExport::perform_export() {
  if (ui::MsgBox("Confirma exportação dos dados?", ui::vbYesNo + ui::vbQuestion,
                 Voq_Proc::kMessageTitle) != ui::vbYes)
    return;
  bool result = false;
  {
    // The busy pointer lasts for this block only, so it is gone before the closing message
    // appears.
    ui::BusyPointer busy;
    const int style =
        chkOriginalName.Value() == ui::vbChecked ? kExportOriginalNames : kExportFriendlyNames;
    std::string folder = dirExport.Text();
    const std::string format = ui::selected_key(cboFormato);
    if (format == "3" || format == "2") {
      result = export_->PerformExport(format == "3" ? kExportAdtg : kExportXml, style, folder);
    } else {
      ui::MsgBox("Suporte não implementado até o momento.", ui::vbExclamation,
                 Voq_Proc::kMessageTitle);
    }
    // The profile is saved only after a successful export. Success also means the format is "2" or
    // "3", so the conversion to a number cannot fail here.
    if (result && chkSaveProfile.Value() == ui::vbChecked &&
        !export_->SaveProfile(folder, std::stoi(format), style)) {
      ui::MsgBox("Não foi possível salvar o perfil!", ui::vbExclamation, Voq_Proc::kMessageTitle);
      return;  // the files are written; the window stays on the last step
    }
  }
  if (result)
    ui::MsgBox("Exportação efetuada com sucesso!", ui::vbInformation, Voq_Proc::kMessageTitle);
  else
    ui::MsgBox("Não foi possível exportar os dados.", ui::vbExclamation, Voq_Proc::kMessageTitle);
  Unload();
}

void frmExport::LoadTableFields(ui::ListItem& table) {
  lvwCampos.ClearItems();
  const std::string key = table.SubItems(kPkey);
  if (key.empty()) return;  // a table of the database's own list has no catalogue columns
  guarded("LoadTableFields()", [&] {
    for (const forms::ExportCatalogueField& f : forms::export_catalogue_fields(key)) {
      ui::ListItem& row = lvwCampos.AddItem(-1, {}, f.alias);
      row.SetSubItems(kOriginalName, f.name);
      row.SetSubItems(kFieldPkey, f.key);
    }
  });
}

// Ticking a table only prepares an item without fields; field_checked puts it into the export.
// Clearing the tick removes the table together with its chosen fields.
void frmExport::table_checked(ui::ListItem& row) {
  if (row.Checked()) {
    LoadTableFields(row);
    current_ = std::make_shared<Cls_Export_Item>();
    current_->TableName(row.SubItems(kTableName));
    current_->WHEREClause(row.SubItems(kWhereClause));
    current_->TableAlias(row.Text());
  } else {
    export_->RemoveTable(row.SubItems(kTableName));
    current_.reset();
  }
}

// Reopens a table already in the export: its columns are listed again, the stored fields are
// ticked, and its entry becomes the current item, so later ticks change that entry itself.
void frmExport::table_clicked(ui::ListItem& row) {
  if (!row.Checked()) {
    lvwCampos.ClearItems();
    return;
  }
  Cls_Export::Item entry = export_->GetTable_Itens(row.SubItems(kTableName));
  if (!entry) return;
  LoadTableFields(row);
  // List rows count from 1, so the last row is ItemCount itself.
  for (int i = 1; i <= lvwCampos.ItemCount(); ++i) {
    ui::ListItem& field = lvwCampos.Item(i);
    if (entry->Find(field.SubItems(kOriginalName))) field.SetChecked(true);
  }
  current_ = entry;
}

// Changes the current item and then registers it anew. Removing the table first keeps it from
// being entered twice, and an item left without fields stays out of the export.
void frmExport::field_checked(ui::ListItem& row) {
  if (!current_) return;
  if (row.Checked())
    current_->AddField(row.SubItems(kOriginalName), row.Text());
  else
    current_->RemoveField(row.SubItems(kOriginalName));
  export_->RemoveTable(current_->TableName());
  if (current_->Count() > 0) export_->AddTable(current_);
}

void frmExport::cmdMarcar_Click() {
  for (int i = 1; i <= lvwCampos.ItemCount(); ++i) {
    ui::ListItem& row = lvwCampos.Item(i);
    // Fields already ticked are in the item, so they are passed over and not added a second time.
    if (row.Checked()) continue;
    row.SetChecked(true);
    // The handler is called directly so that a tick set by the program also reaches the item.
    field_checked(row);
  }
}

// Each row goes through the handler, and removing the last field takes the table out of the
// export. The current item is kept, so ticking a field afterwards brings the table back.
void frmExport::cmdDesmarcar_Click() {
  for (int i = 1; i <= lvwCampos.ItemCount(); ++i) {
    ui::ListItem& row = lvwCampos.Item(i);
    row.SetChecked(false);
    field_checked(row);
  }
}

// Ticks a table as the user would, with its stored condition. Returns false when the list has no
// such table.
bool frmExport::MarkTable(const std::string& name, const std::string& condition) {
  const std::string wanted = upper_trimmed(name);
  for (int i = 1; i <= lvwTabelas.ItemCount(); ++i) {
    ui::ListItem& row = lvwTabelas.Item(i);
    if (upper_trimmed(row.SubItems(kTableName)) != wanted) continue;
    row.SetChecked(true);
    // The condition must be on the row before table_checked runs, because that handler copies it
    // from this column into the new item.
    row.SetSubItems(kWhereClause, condition);
    lvwTabelas.SetSelectedItem(&row);
    table_checked(row);
    return true;
  }
  return false;
}

// Searches only the fields now listed, so it depends on a MarkTable call for the right table just
// before.
bool frmExport::MarkField(const std::string& name) {
  const std::string wanted = upper_trimmed(name);
  for (int i = 1; i <= lvwCampos.ItemCount(); ++i) {
    ui::ListItem& row = lvwCampos.Item(i);
    if (upper_trimmed(row.SubItems(kOriginalName)) != wanted) continue;
    row.SetChecked(true);
    field_checked(row);
    return true;
  }
  return false;
}

void frmExport::LoadProfile(const std::string& key) {
  std::vector<forms::ExportProfileTable> tables;
  std::optional<forms::ExportProfile> profile;
  // Both reads finish before the window is touched, so a failed read leaves the selection as it
  // was.
  if (!guarded("LoadProfile()", [&] {
        tables = forms::export_profile_tables(key);
        profile = forms::export_profile(key);
      }))
    return;
  for (const forms::ExportProfileTable& t : tables) {
    // A table missing from the list is skipped with its fields; otherwise they would be ticked in
    // the table marked before it.
    if (!MarkTable(t.table_name, t.where)) continue;
    for (const std::string& field : t.fields) MarkField(field);
  }
  if (!profile) return;
  // Format 3 selects position 2, the third entry. A number outside the list keeps the current
  // format.
  if (profile->file_format >= 1 && profile->file_format <= cboFormato.ListCount())
    cboFormato.SetListIndex(static_cast<int>(profile->file_format) - 1);
  if (profile->type_name == kExportFriendlyNames) chkOriginalName.SetValue(ui::vbUnchecked);
  if (profile->type_name == kExportOriginalNames) chkOriginalName.SetValue(ui::vbChecked);
  std::error_code ec;
  // A folder that no longer exists on this machine is ignored, and the folder already shown
  // remains.
  if (!profile->path.empty() && std::filesystem::exists(profile->path, ec))
    dirExport.SetText(profile->path);
}

void frmExport::cmdRename_Click() {
  const int index = cboPerfil.ListIndex();
  if (index < 0) return;
  const std::string key = ui::selected_key(cboPerfil);
  const std::string name = vb::Trim(cboPerfil.List(index));
  const std::string answer = ui::InputBox("Digite o novo nome:", "Renomear Perfil", name);
  // An empty or blank answer renames nothing; the list is still reloaded.
  if (!vb::Trim(answer).empty())
    guarded("cmdRename_Click()", [&] { forms::rename_export_profile(key, answer); });
  LoadProfiles();
  // Reloading clears the selection, so the old position is selected again if the list is still
  // long enough.
  if (index < cboPerfil.ListCount()) cboPerfil.SetListIndex(index);
}

void frmExport::cmdExcluir_Click() {
  if (cboPerfil.ListIndex() < 0) return;
  const std::string key = ui::selected_key(cboPerfil);
  if (ui::MsgBox("Confirma exclusão do Perfil?", ui::vbYesNo + ui::vbQuestion,
                 Voq_Proc::kMessageTitle) != ui::vbYes)
    return;
  ui::BusyPointer busy;
  forms::delete_export_profile(key);
  LoadProfiles();
}

void frmExport::cmdPasta_Click() {
  Cls_Dialog dialog;
  if (dialog.ShowPath()) dirExport.SetText(dialog.Path());
}

void frmExport::list_files() {
  flbExport.Clear();
  namespace fs = std::filesystem;
  std::error_code ec;
  std::vector<std::string> names;
  // With a folder that does not exist, as while a path is being typed, the error code ends the
  // loop at once and the list stays empty.
  for (fs::directory_iterator it(dirExport.Text(), ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file(ec)) names.push_back(it->path().filename().string());
  // Directory iteration gives no particular order, so the names are sorted before they are shown.
  std::sort(names.begin(), names.end());
  for (std::string& n : names) flbExport.AddItem(std::move(n));
}

void frmExport::cmdCancelar_Click() { Unload(); }
