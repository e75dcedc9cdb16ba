// frmFormar_Preco_Venda_Tolva_Multiplo, "TOLVA - Formação de Preço Múltipla": the Tolva
// installation's price formation of a whole document. One row per line, in the order added;
// the user may change the import factor, markup, currency quotation, negotiation margin and
// the four commissions (and, for the free group in national mode, the ICMS and PIS/COFINS
// rates) within the row's limits, row by row or for every marked row at once. Each accepted
// value reprices the row and marks it changed. Sucess is true after OK.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/label.h"
#include "platform/ui/report_control.h"
#include "sales/order_entry/pricing/Cls_Formar_Preco_TOLVAFIRE_Item.h"

namespace sales {

// Column indexes of the dialog's grid.
struct tolva_col {
  static constexpr int Marca = 0, Codigo = 1, Produto = 2, UN = 3, Quantidade = 4, Custo = 5,
                       Fator = 6, Markup = 7, Cotacao = 8, Margem = 9, ComissaoV1 = 10,
                       ComissaoV4 = 13, PVL = 14, ICMSBase = 15, ICMS = 16, IPIBaseICMS = 17,
                       ICMSEfetiva = 18, PISCOFINS = 19, PrecoFinal = 20;
};

class frmFormar_Preco_Venda_Tolva_Multiplo : public ui::Form {
 public:
  frmFormar_Preco_Venda_Tolva_Multiplo();

  bool Modo_Exportacao = false;
  std::string Grupo_Livre;
  bool Sucess = false;

  void Inicializar_Parametros();
  void Adicionar(Cls_Formar_Preco_TOLVAFIRE_Item item);
  void Totalizar_Grid() {}
  Cls_Formar_Preco_TOLVAFIRE_Item Pegar_Item(int row) const;

  // Sets the column's parameter of every marked row to the value typed in the number dialog;
  // a marked row whose limits of change the value breaks keeps its values (with the limits
  // message), the others are repriced.
  void Alterar_Parametro(int column);
  // The command of button `index` (0 to 7): the factor, markup, quotation, negotiation margin
  // and the four commissions.
  void cmdAlterar_Parametro_Click(int index);
  void cmdRecalcular_Click();
  void Marcar(bool marked);
  void cmdOK_Click();
  void cmdFechar_Click();

  ui::ReportControl rptItens{this, "rptItens"};
  ui::Label lblAlterar{this, "lblAlterar", "Alterar nos marcados:"};
  std::array<ui::CommandButton, 8> cmdAlterar_Parametro{
      {{this, "cmdAlterar_Parametro", "Alterar Fator de Importação"},
       {this, "cmdAlterar_Parametro", "Alterar Markup"},
       {this, "cmdAlterar_Parametro", "Alterar Cotação Moeda"},
       {this, "cmdAlterar_Parametro", "Alterar Margem Negociação"},
       {this, "cmdAlterar_Parametro", "Alterar Comissão V1"},
       {this, "cmdAlterar_Parametro", "Alterar Comissão V2"},
       {this, "cmdAlterar_Parametro", "Alterar Comissão V3"},
       {this, "cmdAlterar_Parametro", "Alterar Comissão V4"}}};
  ui::CommandButton cmdRecalcular{this, "cmdRecalcular", "&Recalcular"};
  ui::CommandButton cmdMarcar{this, "cmdMarcar", "&Marcar Todos"};
  ui::CommandButton cmdDesmarcar{this, "cmdDesmarcar", "&Desmarcar Todos"};
  ui::CommandButton cmdOK{this, "cmdOK", "&OK"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "&Fechar"};

 private:
  // The item's parameter of a column, and whether the user may edit it.
  static double* parameter(Cls_Formar_Preco_TOLVAFIRE_Item& item, int column);
  bool editable(int column) const;
  bool in_limits(const Cls_Formar_Preco_TOLVAFIRE_Item& item, int column, double v) const;
  // False, with the reason shown, when the item cannot be priced.
  bool calculate(Cls_Formar_Preco_TOLVAFIRE_Item& item) const;
  void show_row(int row);
  std::vector<int> marked_rows();
  void reprice(const std::vector<int>& rows, int column = -1, double value = 0);
  void rptItens_ValueChanging(ui::ReportRow& row, ui::ReportColumn& column, vb::Variant& value,
                              bool& cancel);

  std::vector<Cls_Formar_Preco_TOLVAFIRE_Item> items_;
  bool free_member_ = false;
};

}  // namespace sales
