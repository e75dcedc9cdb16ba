// frmInventario_Salvo_Novo ("Nova Listagem de Inventário / Balanço de Produtos"): the dialog
// that freezes the stock of one warehouse at a base date into a saved listing, with the products
// chosen by balance, situation, type, unit, manufacturer, preferred supplier, partial text and
// product line, and the unit cost taken from the chosen origin. The listing is written whole or
// not at all.
#pragma once

#include "platform/ui/check_box.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/date_picker.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/lookup_field.h"
#include "platform/ui/option_button.h"
#include "platform/ui/progress_bar.h"
#include "platform/ui/text_box.h"
#include "stock/inventory/saved_listing_store.h"

namespace stock::inventory_lists {

// The first two texts are list entries that Form_Load adds with an empty key. The code recognises
// them by that key and not by the wording, so the wording can change freely.
inline constexpr const char* kNoKind = "<< SEM TIPO DE PRODUTO DEFINIDO >>";
inline constexpr const char* kAllLines = "<TODOS>";
inline constexpr const char* kCreated = "Contagem registrada com sucesso.";
inline constexpr const char* kNothingToList =
    "Nenhum produto atende aos filtros informados. Nenhuma listagem foi gravada.";

// Holds the choices in its controls and keeps no separate copy: request() reads them when the user
// confirms. Form_Load must have run before that, since it fills the lists of warehouses, types,
// units and product lines.
class frmInventario_Salvo_Novo : public ui::Form {
 public:
  frmInventario_Salvo_Novo();

  ui::Frame fraAlmoxarifado{this, "fraAlmoxarifado", "Almoxarifado Pesquisado"};
  ui::ComboBox cboAlmoxarifados{this, "cboAlmoxarifados"};
  ui::Frame fraData{this, "fraData", "Data de Referência"};
  ui::DatePicker dtpData{this, "dtpData"};
  ui::Frame fraIdentificacao{this, "fraIdentificacao", "Identificação da Listagem"};
  // Rewritten whenever dtpData_Change runs with a date, so a custom name has to be typed after the
  // date is chosen.
  ui::TextBox txtNome{this, "txtNome"};
  ui::TextBox txtMemo{this, "txtMemo"};
  ui::Frame fraSaldo{this, "fraSaldo", "Posição de Saldo"};
  // request() looks only at optSaldoTodos and takes its opposite as positive_only; this button
  // shows the other state of the pair. The two situation buttons work in the same way.
  ui::OptionButton optSaldoPositivo{this, "optSaldoPositivo",
                                    "Incluir somente Itens com Saldo FÍSICO > 0"};
  ui::OptionButton optSaldoTodos{this, "optSaldoTodos", "Incluir TODOS os itens"};
  ui::Frame fraSituacao{this, "fraSituacao", "Situação"};
  ui::OptionButton optSituacao_Ativos{this, "optSituacao_Ativos", "Apenas itens ATIVOS"};
  ui::OptionButton optSituacao_Todos{this, "optSituacao_Todos", "Todos (Ativos + Inativos)"};
  ui::Frame fraTipo{this, "fraTipo", "Filtro por Tipo de Produto"};
  ui::ComboBox cboTipo_Produto{this, "cboTipo_Produto"};
  ui::CommandButton cmdAdicionar{this, "cmdAdicionar", "&Adicionar"};
  // Holds the types picked for the filter, while cboTipo_Produto offers the ones available. Every
  // entry in this list counts, not just the selected one, and the selection only tells cmdRemover
  // what to take out.
  ui::ComboBox cboTipo_Produto_Selecionado{this, "cboTipo_Produto_Selecionado"};
  ui::CommandButton cmdRemover{this, "cmdRemover", ">>"};
  ui::OptionButton optTipo_Produto_Igual{this, "optTipo_Produto_Igual", "IGUAL A"};
  // Reverses the meaning of the chosen types: when on, kinds_excluded is set and the same list
  // names the types to leave out.
  ui::OptionButton optTipo_Produto_dIFERENTE{this, "optTipo_Produto_dIFERENTE", "DIFERENTE DE"};
  ui::Frame fraUnidade{this, "fraUnidade", "Filtro por Unidade de Medida"};
  ui::ComboBox cboUnidadeMedida{this, "cboUnidadeMedida"};
  ui::CommandButton cmdUnidade_Add{this, "cmdUnidade_Add", "&Adicionar"};
  ui::ComboBox cboUnidadeMedida_Sel{this, "cboUnidadeMedida_Sel"};
  ui::CommandButton cmdUnidade_Remover{this, "cmdUnidade_Remover", "Remover"};
  ui::Frame fraFabricante{this, "fraFabricante", "Fabricante"};
  // Can hold several entries, and request() passes the key of each one. The supplier field below
  // does the same.
  ui::PersistCombo perFabricante{this, "perFabricante"};
  ui::Frame fraEmitente{this, "fraEmitente", "Fornecedor Preferencial"};
  ui::PersistCombo perEmitente{this, "perEmitente"};
  ui::Frame fraParcial{this, "fraParcial",
                       "Filtro Parcial (Pode utilizar % no meio ou antes das palavras)"};
  ui::OptionButton optParcial_Descricao{this, "optParcial_Descricao", "Descrição"};
  ui::OptionButton optParcial_Codigo{this, "optParcial_Codigo", "Código"};
  // The text goes into the request unchanged, together with a flag telling whether it applies to
  // the code or the description.
  ui::TextBox txtDescricao{this, "txtDescricao"};
  ui::Frame fraLinha{this, "fraLinha", "Linha de Produto Específica"};
  ui::ComboBox cboLinha_Produto{this, "cboLinha_Produto"};
  ui::Frame fraCusto{this, "fraCusto", "Apuração do Custo - Origem"};
  ui::OptionButton optCusto_Reposicao_Atual{this, "optCusto_Reposicao_Atual",
                                            "Custo de Reposição ATUAL"};
  // The default origin. request() also arrives at the average cost when none of the other three
  // cost buttons is on.
  ui::OptionButton optCusto_Medio_Retroativo{this, "optCusto_Medio_Retroativo",
                                             "Custo Médio na Data de Referência"};
  ui::OptionButton optCusto_Kardex{this, "optCusto_Kardex",
                                   "Custo do Último Movimento no Kardex na Data de Referência"};
  ui::OptionButton optCusto_Ultima_Entrada{
      this, "optCusto_Ultima_Entrada",
      "Custo da Última Nota Fiscal de Compra anterior à Data de Referência"};
  ui::Frame fraNota{this, "fraNota", ""};
  ui::OptionButton optCusto_Ultima_Entrada_Salvo{this, "optCusto_Ultima_Entrada_Salvo",
                                                 "Utilizar Custo já Calculado na Nota"};
  // This choice and the ICMS box are copied into the request whatever the cost origin, so
  // create_listing receives them even when the cost does not come from a purchase.
  ui::OptionButton optCusto_Ultima_Entrada_Recalculado{this, "optCusto_Ultima_Entrada_Recalculado",
                                                       "Recalcular Custo do Item"};
  ui::CheckBox chkDescontar_ICMS{this, "chkDescontar_ICMS", "Descontar Crédito de ICMS"};
  // Makes cmdProcessar_Click ask for a starting date before the run; without it, retroactive_start
  // keeps its default.
  ui::CheckBox chkRetroativo_Calculado{this, "chkRetroativo_Calculado", "Retroativo Calculado"};
  ui::Label lblStatus{this, "lblStatus"};
  ui::ProgressBar pgbProgress{this, "pgbProgress"};
  ui::CommandButton cmdProcessar{this, "cmdProcessar", "&Processar"};
  ui::CommandButton cmdClose{this, "cmdClose", "Fechar"};

  // Public along with request(), so the run can be started, or the request inspected, from outside
  // the dialog. It still asks for confirmation and checks the right itself.
  void cmdProcessar_Click();
  void dtpData_Change();
  // The request the dialog's fields make.
  inventory::saved::ListingRequest request() const;

 protected:
  void Form_Load() override;

 private:
  // Call it with true before a run and with false on each path that leaves the dialog open, or the
  // user is left with disabled controls.
  void lock_inputs(bool locked);
};

}  // namespace stock::inventory_lists
