// frmOS_Boqueta, "Ordem de Serviço - Retirada no Estoque (Conferência)": the stock counter's
// screen for handing out and taking back the products of a service order opened by its number
// in a branch. A user confirms who is at the counter once per opened order; a product read by
// its bar code (or picked) is withdrawn with a positive quantity or returned with a negative
// one; the second tab lists every posting of the order.
#pragma once

#include <string>

#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/label.h"
#include "platform/ui/numeric_edit.h"
#include "platform/ui/panel.h"
#include "platform/ui/report_control.h"
#include "platform/ui/tab_control.h"
#include "platform/ui/text_box.h"

namespace services::billing {

class frmOS_Boqueta : public ui::Form {
 public:
  enum : int {
    kColCodigo = 0,
    kColProduto,
    kColUN,
    kColQtde,
    kColEntregue,
    kColPendente,
    kColOsit
  };

  frmOS_Boqueta();

  void Carregar_OS(const std::string& number);
  void Buscar_Produto(const std::string& bar_code, bool move_focus);
  void Limpar_Produto();
  void Limpar_Tela();
  void Bloquear_Campos(bool locked);
  // Enter in the quantity: asks and posts the withdrawal or the return.
  void Confirmar_Quantidade();
  void Carregar_Historico();
  void cmdF3_Click();
  const std::string& order_key() const { return oser_pkey_; }

  ui::ComboBox cboFilial{this, "cboFilial"};
  ui::TextBox txtOS{this, "txtOS"};
  ui::CommandButton cmdBuscar{this, "cmdBuscar", "Abrir"};
  ui::CommandButton cmdLimpar{this, "cmdLimpar", "Encerrar"};
  ui::Label lblUsuario{this, "lblUsuario", "Usuário:"};
  ui::Panel panCliente{this, "panCliente"};
  ui::Panel panEmitido_Por{this, "panEmitido_Por"};
  ui::Panel panVeiculo{this, "panVeiculo"};
  ui::TextBox txtCodigo_Barras{this, "txtCodigo_Barras"};
  ui::CommandButton cmdF3{this, "cmdF3", "Pesquisar (F3)"};
  ui::NumericEdit txtQtde{this, "txtQtde", 4};
  ui::Panel panProduto{this, "panProduto"};
  ui::TabControl tabBoqueta{this, "tabBoqueta", 2};
  ui::ReportControl rptProdutos{this, "rptProdutos"};
  ui::ReportControl rptHistorico{this, "rptHistorico"};
  ui::CommandButton cmdCancelar{this, "cmdCancelar", "Fechar"};

 protected:
  void Form_Load() override;
  void Form_Unload(int& cancel) override;

 private:
  void post(const std::string& product, double quantity);
  std::string oser_pkey_, user_pkey_, product_key_;
  bool loading_ = false;
};

// Opens the counter (one modeless instance).
void open_counter();

}  // namespace services::billing
