// frmGerar_PV_Interfilial: the purchase orders other branches of the group placed with this
// branch, read in the chosen database through a connection of the screen's own. The selected
// one becomes a sales order of this database (through the order entry form) and is then
// approved in the buyer's database, once; or it is rejected there.
#pragma once

#include <memory>
#include <string>

#include "platform/db/connection.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/option_button.h"
#include "platform/ui/report_control.h"

namespace sales {

class frmGerar_PV_Interfilial : public ui::Form {
 public:
  frmGerar_PV_Interfilial();
  ~frmGerar_PV_Interfilial() override;

  ui::Frame GroupBox1{this, "GroupBox1", "Exibir apenas Pedidos de Compra (Requisições):"};
  ui::OptionButton optPC_Aguardando{this, "optPC_Aguardando", "Aguardando"};
  ui::OptionButton optPC_Aprovados{this, "optPC_Aprovados", "Aprovados"};
  ui::OptionButton optPC_Reprovados{this, "optPC_Reprovados", "Reprovados"};
  ui::ComboBox cboDatabase{this, "cboDatabase"};
  ui::ComboBox cboFilial{this, "cboFilial"};
  ui::CommandButton cmdRefreshGrid{this, "cmdRefreshGrid", "Buscar Pedidos"};
  ui::ReportControl rptPedido{this, "rptPedido"};
  ui::ReportControl rptItens{this, "rptItens"};
  ui::CommandButton cmdImportar{this, "cmdImportar", "&Gerar Pedido"};
  ui::CommandButton cmdReprovar_Pedido{this, "cmdReprovar_Pedido", "&Reprovar Pedido"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "&Fechar"};

  void cboDatabase_Click();
  void cmdRefreshGrid_Click();
  void rptPedido_SelectionChanged();
  void cmdImportar_Click();
  void cmdReprovar_Pedido_Click();
  void cmdFechar_Click();
  void LoadCombo_Filiais_Local(ui::ComboBox& combo);

  // The screen's own connection (null while none is open) and the chosen database's name.
  db::Connection* buyer() const { return buyer_.get(); }
  const std::string& database() const { return database_; }

 protected:
  void Form_Load() override;

 private:
  std::string selected_key();
  bool allowed();

  std::unique_ptr<db::Connection> buyer_;
  std::string database_;
  bool filling_ = false;
};

}  // namespace sales
