// frmDI, "Declaração de Importação": lists the import declarations of one item and adds,
// changes and removes them in the caller's own list, through the declaration dialog. There is
// no cancel: every change is made on the list at once; "&Salvar" hides the dialog. A list of
// declarations kept elsewhere (the stored ones of an outgoing item) is built on it with
// commands of its own.
#pragma once

#include <memory>
#include <string>

#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/report_control.h"
#include "platform/ui/task_dialog.h"
#include "purchasing/inbound/audit/Cls_DI.h"

namespace purchasing::import {

class frmDI : public ui::Form {
 public:
  explicit frmDI(std::string name = "frmDI");

  // Edits this list (a new, empty one when none is given).
  void VoqLoad(std::shared_ptr<Cls_DI> declarations);
  const std::shared_ptr<Cls_DI>& Objeto_DI() const { return list_; }

  ui::Frame fraDI{this, "fraDI", "Declarações de Importação"};
  ui::ReportControl rptDI{this, "rptDI"};
  ui::CommandButton cmdAdicionar{this, "cmdAdicionar", "&Adicionar"};
  ui::CommandButton cmdAlterar{this, "cmdAlterar", "A&lterar"};
  ui::CommandButton cmdRemover{this, "cmdRemover", "&Remover"};
  ui::CommandButton cmdSalvar{this, "cmdSalvar", "&Salvar"};
  ui::TaskDialog tskDialog{this, "tskDialog"};

  virtual void cmdAdicionar_Click();
  virtual void cmdAlterar_Click();
  virtual void cmdRemover_Click();
  void cmdSalvar_Click();

 protected:
  void Form_Load() override;

 private:
  void FormataGrid();
  void Carregar_DI();
  std::string selected_number();

  std::shared_ptr<Cls_DI> list_ = std::make_shared<Cls_DI>();
};

// The six columns of a list of declarations (number, registration, clearance state, place and
// day, exporter), read-only, the grid emptied.
void format_declaration_columns(ui::ReportControl& grid);

// The caller's pattern: a fresh dialog on the list (or none), shown modally, then the list it
// worked on, and the dialog unloaded.
std::shared_ptr<Cls_DI> edit_import_declarations(std::shared_ptr<Cls_DI> declarations);

}  // namespace purchasing::import
