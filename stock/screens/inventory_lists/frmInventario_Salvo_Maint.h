// frmInventario_Salvo_Maint ("Manutenção de Listagens de Inventário / Balanço de Produtos"): the
// saved inventory listings of a period, with their warehouse, value and fiscal-book flags, and
// the products of the chosen listing filtered by partial text and quantity; listings are created,
// deleted and their products removed or opened from here.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/check_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/date_picker.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/numeric_edit.h"
#include "platform/ui/option_button.h"
#include "platform/ui/report_control.h"
#include "platform/ui/status_bar.h"
#include "platform/ui/task_dialog.h"
#include "platform/ui/text_box.h"

namespace shell {
// A forward declaration is enough here because the registry appears only as a reference parameter;
// a source file that calls into it needs the full header.
class CommandRegistry;
}

namespace stock::inventory_lists {

// Being inline constexpr, these texts can sit in a header included by several source files without
// causing duplicate definitions at link time.
inline constexpr const char* kChooseListing = "Selecione uma listagem salva primeiro.";
inline constexpr const char* kConfirmDelete =
    "Confirma exclusão da listagem? ATENÇÃO: Essa ação é irreversível.";
inline constexpr const char* kConfirmDeleteItems =
    "Deseja excluir da listagem todos os itens marcados?";

// The form has two grids, one for listings and one for the products of a listing, and the key in
// current_ is the state the class keeps about a listing. The handlers are public, so code outside
// the form can run the same step as a button.
class frmInventario_Salvo_Maint : public ui::Form {
 public:
  frmInventario_Salvo_Maint();

  // These are fixed column numbers, not a running count: 1 to 3 and 5 to 8 have no name here.
  // Moving a column in the grid means changing its number by hand.
  enum ListColumn : int { kListCheck = 0, kListTotal = 4, kListKey = 9 };
  // The entries are not in numeric order, so each one needs its explicit value. An entry added
  // without a value takes the previous one plus one: placed after kItemNcm, which is 4, it would
  // become 5 and collide with kItemQtde.
  enum ItemColumn : int {
    kItemCheck = 0,
    kItemQtde = 5,
    kItemCusto = 6,
    kItemTotal = 7,
    kItemNcm = 4,
    kItemAccount = 8,
    kItemProduct = 9,
    kItemKey = 10,
    kItemEmpenhado = 15,
    kItemOrigin = 16,
    kItemFirstEntry = 21,
    kItemPrice = 24,
    kItemMarkup = 25,
    kItemCotacao = 27,
    kItemCustoExte = 28,
    kItemNacionalizacao = 29,
  };

  // The controls are constructed in declaration order, before the constructor body runs, and each
  // receives this form while it is still being built. The body can therefore rely on all of them
  // existing.
  ui::Label lblLabel{this, "lblLabel", "Período:"};
  ui::DatePicker dtpInicio{this, "dtpInicio"};
  ui::DatePicker dtpFim{this, "dtpFim"};
  ui::CommandButton cmdAtualizar_Inventarios{this, "cmdAtualizar_Inventarios",
                                             "&Exibir Inventários Salvos"};
  ui::ReportControl rptInventarios{this, "rptInventarios"};
  ui::CommandButton cmdRefreshGrid{this, "cmdRefreshGrid", "&Mostrar Invenário Selecionado"};
  ui::CommandButton cmdNovo{this, "cmdNovo", "&Nova Listagem"};
  ui::CommandButton cmdExcluir{this, "cmdExcluir", "&Excluir Listagem"};
  ui::CommandButton cmdComparar_Qtde{this, "cmdComparar_Qtde", "&Comparar Listagens (Qtde)"};
  ui::CommandButton cmdExportar{this, "cmdExportar", "&Exportar Contmatic"};
  ui::CommandButton cmdSped{this, "cmdSped", "&Disponibilizar Bloco H"};
  ui::CommandButton cmdBloco_K{this, "cmdBloco_K", "&Disponibilizar Bloco K"};
  ui::CommandButton cmdImprimir_Relatorio{this, "cmdImprimir_Relatorio", "&Imprimir Relatório"};
  ui::Frame grpLabel{this, "grpLabel", "Filtro por Texto Parcial"};
  ui::OptionButton optCodigoParcial{this, "optCodigoParcial", "Código Parcial"};
  ui::OptionButton optDescricaoParcial{this, "optDescricaoParcial", "Descrição Parcial"};
  ui::TextBox txtParcial{this, "txtParcial"};
  ui::Frame GroupBox1{this, "GroupBox1", "Filtro por Saldo"};
  ui::CheckBox chkSaldo{this, "chkSaldo", "TUDO"};
  ui::NumericEdit txtInicial{this, "txtInicial", 4};
  ui::NumericEdit txtFinal{this, "txtFinal", 4};
  ui::Label Label3{this, "Label3", "ID:"};
  ui::TextBox txtInve_Pkey{this, "txtInve_Pkey"};
  ui::CommandButton cmdField{this, "cmdField", "Campos"};
  ui::CommandButton cmdMarcar{this, "cmdMarcar", "Marcar Todos"};
  ui::CommandButton cmdDesmarcar{this, "cmdDesmarcar", "Desmarcar Todos"};
  ui::CommandButton cmdField_Calc{this, "cmdField_Calc", "Campos Especiais"};
  ui::CommandButton cmdExportCSV{this, "cmdExportCSV", "Exportar CSV"};
  ui::CommandButton cmdRptPreview{this, "cmdRptPreview", "Visualizar"};
  ui::CommandButton cmdImprimir{this, "cmdImprimir", "&Imprimir Grid"};
  ui::ReportControl rptListagem{this, "rptListagem"};
  ui::CommandButton cmdNovo_Produto{this, "cmdNovo_Produto", "&Incluir Produto"};
  ui::CommandButton cmdGridEdit{this, "cmdGridEdit", "Editar Grid"};
  ui::CommandButton cmdRatear_Custo{this, "cmdRatear_Custo", "Ratear Custo"};
  ui::CommandButton cmdExcluir_Marcados{this, "cmdExcluir_Marcados", "&Excluir Marcados"};
  ui::CommandButton cmdDetalhes{this, "cmdDetalhes", "&Detalhar Produto"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "&Fechar"};
  ui::StatusBar stdStatus{this, "stdStatus"};
  ui::TaskDialog tskDialog{this, "tskDialog"};

  void Load_Inventarios();
  // The key is a parameter, so the caller decides which listing is loaded, independently of what
  // current_ holds at that moment.
  void Load_Itens(const std::string& key);
  // Gives the editable item columns the editable-cell colour.
  void Formata_Itens();
  void cmdRefreshGrid_Click();
  void cmdNovo_Click();
  void cmdExcluir_Click();
  void cmdExcluir_Marcados_Click();
  void cmdDetalhes_Click();
  void cmdNovo_Produto_Click();
  void cmdGridEdit_Click();
  void cmdRatear_Custo_Click();
  void cmdComparar_Qtde_Click();
  // Takes a list of keys, so the signature sets no limit on how many listings are compared.
  void Load_Comparacao(const std::vector<std::string>& keys);
  void cmdExportar_Click();
  void cmdSped_Click();
  void cmdBloco_K_Click();
  void cmdField_Calc_Click();
  void cmdExportCSV_Click();
  void cmdImprimir_Relatorio_Click();
  void cmdRptPreview_Click();
  // Hands out a reference to the member, not a copy: it follows later changes of current_ and is
  // valid only while the form exists. Copy the string to keep a key beyond that.
  const std::string& current_listing() const { return current_; }

 protected:
  void Form_Load() override;
  void Form_Activate() override;
  void Form_Unload(int& cancel) override;

 private:
  std::string selected_listing() const;
  void fiscal_book(bool bloco_h);
  bool may(bool product_register);
  // Both value and cancel come by reference, so the check can replace the entered value as well as
  // refuse it. write_value receives neither and must work from the record.
  void check_value(ui::ReportRecord& r, int column, vb::Variant& value, bool& cancel);
  void write_value(ui::ReportRecord& r, int column);
  void footer_total();
  void Calcula_Colunas(const std::vector<int>& columns);
  void done(const std::string& instruction, const std::string& content);
  void show_count();
  std::string current_;
  // The initializer matters: without it a bool member would start with an indeterminate value.
  bool editing_ = false;
};

void add_inventory_list_commands(shell::CommandRegistry& registry);

}  // namespace stock::inventory_lists
