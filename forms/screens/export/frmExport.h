// frmExport: the three-step wizard that exports chosen columns of the catalogue's tables, one
// file per table, through Cls_Export. Step 1 offers the stored profiles (rename, delete);
// step 2 ticks tables and their columns; step 3 chooses the format, the folder, the naming
// style and whether the choice is stored as a new profile, and runs the export. Choosing a
// profile pre-marks its tables and columns and pre-sets format, naming style and folder.
// The export lists its tables in the order of their latest column change; a table whose last
// column is unticked leaves it.
#pragma once

#include <memory>
#include <string>

#include "forms/export/Cls_Export.h"
#include "platform/ui/check_box.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/list_box.h"
#include "platform/ui/list_view.h"
#include "platform/ui/tab_control.h"
#include "platform/ui/text_box.h"

class frmExport : public ui::Form {
 public:
  frmExport();

  // Sub-items of the table list's rows (the row's text is the friendly table name).
  enum TableColumn : int { kDescription = 1, kPkey = 2, kTableName = 3, kWhereClause = 4 };
  // Sub-items of the column list's rows (the row's text is the friendly column name).
  enum FieldColumn : int { kOriginalName = 1, kFieldPkey = 2 };

  ui::TabControl tabExportacao{this, "tabExportacao", 3};
  ui::Frame fraPerfil{this, "fraPerfil", "Perfís Existentes"};
  ui::ComboBox cboPerfil{this, "cboPerfil"};
  ui::CommandButton cmdExcluir{this, "cmdExcluir", "&Excluir"};
  ui::CommandButton cmdRename{this, "cmdRename", "&Renomear"};
  ui::ListView lvwTabelas{this, "lvwTabelas"};
  ui::CheckBox chkShowSystemTable{this, "chkShowSystemTable", "Exibir tabelas do sistema"};
  ui::ListView lvwCampos{this, "lvwCampos"};
  ui::CommandButton cmdMarcar{this, "cmdMarcar", "Marcar Todos"};
  ui::CommandButton cmdDesmarcar{this, "cmdDesmarcar", "Desmarcar Todos"};
  ui::Frame fraOpcoes{this, "fraOpcoes", "Opções Gerais"};
  ui::CheckBox chkOriginalName{this, "chkOriginalName",
                               "Manter nomenclatura original dos campos (Nomes não amigáveis)"};
  ui::CheckBox chkSaveProfile{this, "chkSaveProfile",
                              "Salvar configurações da exportação como Perfil"};
  ui::Frame fraFormato{this, "fraFormato", "Formato e Opções de Saída"};
  ui::ComboBox cboFormato{this, "cboFormato"};
  ui::TextBox dirExport{this, "dirExport"};  // the export folder
  ui::CommandButton cmdPasta{this, "cmdPasta", "&Procurar..."};
  ui::ListBox flbExport{this, "flbExport"};  // the folder's files
  ui::CommandButton cmdBack{this, "cmdBack", "<< Voltar"};
  ui::CommandButton cmdForw{this, "cmdForw", "&Avançar >>"};
  ui::CommandButton cmdCancelar{this, "cmdCancelar", "&Cancelar"};

  // Refills the table list from the catalogue, and with the database's own tables after
  // them when asked; tables already in the export stay ticked.
  void ShowTables(bool bShowSistem);

  void cmdForw_Click();
  void cmdBack_Click();
  void cmdCancelar_Click();
  void cmdExcluir_Click();
  void cmdRename_Click();
  void cmdMarcar_Click();
  void cmdDesmarcar_Click();
  void cmdPasta_Click();

  const Cls_Export& export_choice() const { return *export_; }

 protected:
  void Form_Load() override;
  void Form_Unload(int& Cancel) override;

 private:
  void LoadProfiles();
  void LoadTableFields(ui::ListItem& table);
  void LoadProfile(const std::string& key);
  bool MarkTable(const std::string& name, const std::string& condition);
  bool MarkField(const std::string& name);
  void NextStep();
  void PreviousStep();
  void show_tab(int tab);
  void perform_export();

  void table_checked(ui::ListItem& row);
  void table_clicked(ui::ListItem& row);
  void field_checked(ui::ListItem& row);
  void list_files();
  void profile_chosen();

  std::unique_ptr<Cls_Export> export_ = std::make_unique<Cls_Export>();
  Cls_Export::Item current_;
};
