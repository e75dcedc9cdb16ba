// frmInventory_Zerar_N_Contados (" Zerar os Não Contados"): whether the zeroing of the count
// takes every uncounted product or only those of some product kinds and manufacturers. The
// count entry shows it modally, reads Sucess and the filter, and unloads it.
#pragma once

#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/lookup_field.h"
#include "platform/ui/option_button.h"
#include "stock/inventory/count_store.h"

namespace stock {

// The look-up of a manufacturer field: the generic search of manufacturers (mode 0) or the
// typed code after the company code; found when a description was read.
void manufacturer_lookup(ui::LookupField& field, std::string& key, bool& found, int mode);

class frmInventory_Zerar_N_Contados : public ui::Form {
 public:
  frmInventory_Zerar_N_Contados();

  static constexpr const char* kNoKind = "<< SEM TIPO DE PRODUTO DEFINIDO >>";

  ui::OptionButton optTodos{this, "optTodos",
                            "Inserir todos os produtos que não constarem na contagem, informando "
                            "contagem = 0"};
  ui::OptionButton optFiltrados{
      this, "optFiltrados",
      "Inserir produtos que não constarem na contagem e que respeitem o filtro abaixo:"};
  ui::Frame fraTipo{this, "fraTipo", "Filtro por Tipo de Produto"};
  ui::ComboBox cboTipo_Produto{this, "cboTipo_Produto"};
  ui::ComboBox cboTipo_Produto_Selecionado{this, "cboTipo_Produto_Selecionado"};
  ui::CommandButton cmdAdicionar{this, "cmdAdicionar", "&Adicionar"};
  ui::CommandButton cmdRemover{this, "cmdRemover", "&Remover"};
  ui::Frame fraFabricante{this, "fraFabricante", "Fabricante"};
  ui::PersistCombo perFabricante{this, "perFabricante"};
  ui::CommandButton cmdProcessar{this, "cmdProcessar", "&Processar"};
  ui::CommandButton cmdClose{this, "cmdClose", "Fechar"};

  bool Sucess() const { return sucess_; }
  // The filter chosen; unfiltered for "all products".
  inventory::ZeroFilter filter() const;

  void cmdProcessar_Click();
  void perFabricante_Search(std::string& key, bool& found, int mode);

 protected:
  void Form_Load() override;

 private:
  bool sucess_ = false;
};

}  // namespace stock
