// frmPedVenda_Ambientes, "Separação por Ambientes": groups one saved budget's items by room and
// puts the rooms in the order the budget presents them. The marked items are given a room
// (one already used by any budget or a new one typed in) and the selected room moves up or
// down. Every change is written to the items at once; there is no separate save.
#pragma once

#include <string>

#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/report_control.h"

namespace sales {

class frmPedVenda_Ambientes : public ui::Form {
 public:
  enum ItemColumn : int { kMarca = 0, kCodigo, kProduto, kQtde, kAmbiente, kSebiPkey };

  frmPedVenda_Ambientes();

  // Keeps the budget and fills both grids; every mark is cleared.
  void VoqLoad(const std::string& sSebu_Pkey);

  void cmdMarcar_Click() { mark_all(true); }
  void cmdDesmarcar_Click() { mark_all(false); }
  void cmdEditar_Click();
  void cmdSubir_Click() { move_room(-1); }
  void cmdDescer_Click() { move_room(+1); }
  void cmdFechar_Click() { Unload(); }

  ui::ReportControl rptItens{this, "rptItens"};
  ui::ReportControl rptOrdem{this, "rptOrdem"};
  ui::CommandButton cmdMarcar{this, "cmdMarcar", "&Marcar Todos"};
  ui::CommandButton cmdDesmarcar{this, "cmdDesmarcar", "&Desmarcar Todos"};
  ui::CommandButton cmdEditar{this, "cmdEditar", "Definir &Ambiente"};
  ui::CommandButton cmdSubir{this, "cmdSubir", "&Subir"};
  ui::CommandButton cmdDescer{this, "cmdDescer", "D&escer"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "&Fechar"};

 protected:
  void Form_Load() override;

 private:
  void Carregar_Ambientes();
  void mark_all(bool marked);
  // The selected room swaps places with its neighbour in `step`'s direction; then every room
  // gets its row as its position. Without a selection the rooms are only renumbered.
  void move_room(int step);

  std::string sebu_pkey_;
};

}  // namespace sales
