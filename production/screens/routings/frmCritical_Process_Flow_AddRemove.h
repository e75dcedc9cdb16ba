// frmCritical_Process_Flow_AddRemove, "Adicionar/Remover Componente": the components that make
// up a product (its composition, else its technical sheet), those already on the critical route
// editor's component list checked. Saving rewrites the editor's list with the checked ones; the
// editor then deletes the routes of the components taken off.
#pragma once

#include <string>

#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/list_view.h"

class frmCritical_Process_Flow_AddRemove : public ui::Form {
 public:
  static constexpr int kProduct = 3, kCompositionItem = 4, kSheetItem = 5;

  frmCritical_Process_Flow_AddRemove();

  ui::ListView lvwProduct{this, "lvwProduct"};
  ui::CommandButton cmdSalvar{this, "cmdSalvar", "Salvar"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "Fechar"};

  void VoqLoad(const std::string& product);
  // True when the user confirmed a new list.
  bool Sucess() const { return sucess_; }
  void cmdSalvar_Click();

 protected:
  void Form_Load() override;

 private:
  bool sucess_ = false;
};
