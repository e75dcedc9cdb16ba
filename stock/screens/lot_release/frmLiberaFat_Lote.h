// frmLiberaFat_Lote ("Liberação para Faturamento baseado em Lotes, Corrida ou N° Série"): the
// billing staff type, lot by lot, how much of each lot a production order made is to be
// invoiced on the order item it serves, and release it: the orders get the quantities and the
// lots under a new tag, and the invoicing workbench opens on exactly those orders, ticked. A
// second tab lists the lots in stock of a warehouse beside the order item tied to their origin;
// what is typed there is only checked, never released.
#pragma once

#include <string>

#include "platform/ui/check_box.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/option_button.h"
#include "platform/ui/report_control.h"
#include "platform/ui/status_bar.h"
#include "platform/ui/tab_control.h"
#include "platform/ui/task_dialog.h"

namespace shell {
class CommandRegistry;
}

namespace stock::lot_release {

inline constexpr const char* kNothingTyped =
    "Selecione ao menos uma quantidade em algum item para faturamento.";
inline constexpr const char* kTwoSeries =
    "Foram detectadas mais de uma série fiscal selecionada. Deseja continuar mesmo assim?";
inline constexpr const char* kTwoTypes =
    "Foram detectados mais de um tipo de movimento selecionado. Deseja continuar mesmo assim?";
inline constexpr const char* kConfirm = "Confirma liberação conforme os itens selecionados?";

class frmLiberaFat_Lote : public ui::Form {
 public:
  frmLiberaFat_Lote();

  // Columns of the production-order grid.
  enum OpColumn : int {
    kOpCheck = 0,
    kOpCodigo = 1,
    kOpProduto = 2,
    kOpLote = 3,
    kOpSaldoLote = 4,
    kOpNumero = 5,
    kOpEmissao = 6,
    kOpFabricado = 7,
    kOpPendente = 8,
    kOpFaturar = 9,
    kOpPedido = 10,
    kOpPedidoCliente = 11,
    kOpPvQtde = 12,
    kOpPvPendente = 13,
    kOpCliente = 14,
    kOpProdKey = 15,
    kOpSeliKey = 16,
    kOpSerie = 17,
    kOpMoty = 18,
    kOpViviKey = 19,
  };
  // Columns of the lots-in-stock grid.
  enum LtColumn : int {
    kLtCodigo = 0,
    kLtProduto = 1,
    kLtSaldoFisico = 2,
    kLtLote = 3,
    kLtNossaOp = 4,
    kLtNfEntrada = 5,
    kLtSaldoLote = 6,
    kLtFaturar = 7,
    kLtPedido = 8,
    kLtPedidoCliente = 9,
    kLtPvQtde = 10,
    kLtPvFaturado = 11,
    kLtPvPendente = 12,
    kLtCliente = 13,
    kLtProdKey = 14,
    kLtSeliKey = 15,
    kLtViviKey = 18,
    kLtColumns = 21,
  };

  ui::TabControl tabLiberacao{this, "tabLiberacao", 2};
  ui::CheckBox chkFormatar{this, "chkFormatar", "Mesclar campos de Produto e Lote"};
  ui::CommandButton cmdRefreshGrid_OP{this, "cmdRefreshGrid_OP", "&Atualizar Grid"};
  ui::CommandButton cmdRptPreview_OP{this, "cmdRptPreview_OP", "Imprimir"};
  ui::ReportControl rptOP{this, "rptOP"};

  ui::Frame fraAlmoxarifado{this, "fraAlmoxarifado", "Almoxarifado Pesquisado"};
  ui::ComboBox cboAlmoxarifados{this, "cboAlmoxarifados"};
  ui::Frame fraOrigem{this, "fraOrigem", "Origem dos Lotes"};
  ui::OptionButton optLote_Todos{this, "optLote_Todos", "Todas"};
  ui::OptionButton optLote_NF{this, "optLote_NF", "Nota de Entrada"};
  ui::OptionButton optLote_OP{this, "optLote_OP", "Ordem de Produção"};
  ui::CheckBox chkMesclar_Campos{this, "chkMesclar_Campos", "Mesclar campos de Produto e Lote"};
  ui::CommandButton cmdRefreshGrid_LT{this, "cmdRefreshGrid_LT", "&Atualizar Grid"};
  ui::ReportControl rptItens{this, "rptItens"};

  ui::CommandButton cmdLiberar{this, "cmdLiberar", "&Liberar para Faturamento"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "&Fechar"};
  ui::StatusBar stdStatus{this, "stdStatus"};
  ui::TaskDialog tskDialog{this, "tskDialog"};

  void cmdRefreshGrid_OP_Click();
  void cmdRefreshGrid_LT_Click();
  void cmdRptPreview_OP_Click();
  void cmdLiberar_Click();

 protected:
  void Form_Load() override;
  void Form_Activate() override;
  void Form_Unload(int& cancel) override;

 private:
  // The check of a quantity typed in "Faturar": refused (after its dialog) when it is not a
  // number or the row has no order item; else held cut to two decimals.
  void check_quantity(ui::ReportRecord& record, int seli_column, vb::Variant& value, bool& cancel);
  void show_count();
};

// "Liberação por Lote x OP" of the invoicing workbench opens the screen's one instance.
void install_lot_release_screen();

}  // namespace stock::lot_release
