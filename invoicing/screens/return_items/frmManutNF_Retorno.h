// frmManutNF_Retorno, "Seleção de Itens": the items of a remittance invoice still open for
// return, all ticked, for the user to choose the ones a return note gives back. It only
// selects: the invoice console reads the ticked item keys after it hides.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/report_control.h"

namespace invoicing {

inline constexpr const char* kReturnNothingTicked =
    "Ao menos um precisa estar marcado para seleção.";

class frmManutNF_Retorno : public ui::Form {
 public:
  static constexpr int kColCheck = 0;
  static constexpr int kColPkey = 5;

  frmManutNF_Retorno();

  void VoqLoad(const std::string& fiou_pkey);
  bool Sucess() const { return sucess_; }
  // The item keys of the ticked rows, in grid order.
  std::vector<std::string> ticked_items() const;

  ui::ReportControl rptProdutos{this, "rptProdutos"};
  ui::CommandButton cmdMarcar{this, "cmdMarcar", "Marcar Todos"};
  ui::CommandButton cmdDesmarcar{this, "cmdDesmarcar", "Desmarcar Todos"};
  ui::CommandButton cmdReferenciar{this, "cmdReferenciar", "&Referenciar"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "&Fechar"};

  void cmdReferenciar_Click();
  void cmdFechar_Click();

 protected:
  void Form_Load() override;

 private:
  void tick_all(bool ticked);

  bool sucess_ = false;
};

// The console's choice of the items a return note gives back: the ticked item keys, or nullopt
// when the dialog was closed.
std::optional<std::vector<std::string>> choose_return_items(const std::string& fiou_pkey);

}  // namespace invoicing
