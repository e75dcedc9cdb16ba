// The counter form's layout: its tabs, frames, fields, grids and buttons, placed in rows.
#include <fmt/format.h>

#include <cmath>
#include <tuple>

#include "core/clock/marn_generic_server_date.h"
#include "core/data/marn_generic_work.h"
#include "core/screens/forms/mod_shared_forms.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/screens/grids/frmFieldChooser.h"
#include "core/screens/reports/Cls_CodeJock.h"
#include "core/services/hook_registry.h"
#include "core/session/mod_shared_branch.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "core/text/voq_proc_text.h"
#include "forms/screens/search/Cls_Search_Customer.h"
#include "forms/screens/search/Cls_Search_Distributor.h"
#include "forms/screens/search/Cls_Search_Generic.h"
#include "platform/db/literal.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/placement.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "registers/party/party_kind.h"
#include "registers/screens/common/browser_tools.h"
#include "sales/counter_sale/counter_numbering.h"
#include "sales/counter_sale/counter_sale_store.h"
#include "sales/screens/counter_sale/counter_grid.h"
#include "sales/screens/counter_sale/frmPedVenda_Balcao.h"
#include "sales/screens/counter_sale/frmPedVenda_Balcao_Fechamento.h"
#include "security/rights/Cls_Security.h"
#include "shell/screens/menu/mdiMain.h"

namespace sales::counter_sale {

// Prepares the counter form's controls in two passes: it first sets captions, code widths, grid
// columns, alignments and input limits, then hands the same member controls to ui::Placement,
// which arranges them on the form, on seven tab pages and in four inner containers. The containers
// are placed on their pages before their own contents are laid out, and the starting option
// buttons are chosen last. No records are loaded directly here. Columns are added without clearing
// the grids first, so the method suits one run per form instance.
void frmPedVenda_Balcao::lay_out() {
  // A caption's position here is its tab index, so this order has to agree with the page constants
  // passed to ui::Placement further down, such as kDetalhado and kLivre. Inserting a caption in
  // the middle shifts the titles after it without moving the pages' contents.
  const char* captions[] = {
      "Simplificado", "Pedido", "Dados Adicionais", "F4 - Lista de Preços", "F9 - Salvar",
      "Manutenção",   "Livre",  "Gerencial",        "Ordens de Serviço"};
  // The bound 9 repeats the size of the array by hand. Adding a tenth caption without raising it
  // leaves that tab untitled, while removing one without lowering it reads past the end of the
  // array.
  for (int i = 0; i < 9; ++i) tabBalcao.SetTabCaption(i, captions[i]);
  // The 6-wide, zero-filled setting is repeated for perDET_Customer, perMAN_Customer and
  // perProfissional. A change to the code's width has to be made in each of them.
  perDET_Customer.SetCodeWidth(6);
  perDET_Customer.SetZeroFill(true);
  // The product code gets a width but no zero fill, unlike the other five code fields set up here,
  // so this block can't be folded into one loop with identical settings.
  perDET_Produto.SetCodeWidth(14);
  perDET_Carrier.SetCodeWidth(4);
  perMAN_Customer.SetCodeWidth(6);
  perMAN_Customer.SetZeroFill(true);
  perProfissional.SetCodeWidth(6);
  perProfissional.SetZeroFill(true);
  perPartic_CondPagto.SetCodeWidth(4);
  perPartic_CondPagto.SetZeroFill(true);
  rptProfissionais.SetFullRowSelect(true);
  // Completes the carrier field, whose width of 4 was set a few steps earlier; the two calls
  // belong together when either is changed.
  perDET_Carrier.SetZeroFill(true);
  // The product grid is passed as an argument, whereas FormataGrid_Itens_Manutencao is called
  // without one. Both run before their grids are placed on a tab.
  FormataGrid_Produtos(lvwProdutos);
  rptDuplicatas.SetFullRowSelect(true);
  // Five columns, with widths adding up to 7600. The first three, days, due date and value, match
  // the three entry fields placed above this grid on the additional-data tab, so a reordering here
  // should be mirrored there.
  rptDuplicatas.AddColumn(-1, {}, "Nº de Dias", 1100, ui::lvwColumnCenter);
  rptDuplicatas.AddColumn(-1, {}, "Vencimento", 1300, ui::lvwColumnCenter);
  rptDuplicatas.AddColumn(-1, {}, "Valor", 1500, ui::lvwColumnRight);
  rptDuplicatas.AddColumn(-1, {}, "%", 1100, ui::lvwColumnRight);
  // No alignment is passed, so this column takes AddColumn's default, while the four before it
  // name theirs.
  rptDuplicatas.AddColumn(-1, {}, "Tipo de Pagamento", 2600);
  rptProd.SetFullRowSelect(true);
  FormataGrid_Itens_Manutencao();
  rptLista_Preco.SetFullRowSelect(true);
  cmdLP_Exibir_Foto.SetEnabled(false);  // until a product with a picture is chosen
  rptHistorico.SetFullRowSelect(true);
  rptGerenciamento.SetFullRowSelect(true);
  // Only the first entry spells out std::tuple: the compiler deduces the list's element type from
  // it, and the bare braces after it are converted to that type. If another row is moved to the
  // front, it must carry the std::tuple, or the loop no longer compiles.
  for (const auto& [caption, width, align] : {std::tuple{"Semáforo", 900, ui::lvwColumnCenter},
                                              {"Retorno Pronto", 2200, ui::lvwColumnLeft},
                                              {"Pedido", 1300, ui::lvwColumnLeft},
                                              {"Emissão", 1700, ui::lvwColumnCenter},
                                              {"Cliente", 2600, ui::lvwColumnLeft},
                                              {"Vendedor", 2000, ui::lvwColumnLeft},
                                              {"Entrega Iniciada", 1700, ui::lvwColumnCenter},
                                              {"Tempo Decorrido", 1500, ui::lvwColumnRight}})
    rptGerenciamento.AddColumn(-1, {}, caption, width, align);
  // In its Visual Basic meaning, this style lets the user pick an entry but not type one, so the
  // seller filter can hold only what has been loaded into the list.
  cboGerencial_Vendedor.SetStyle(ui::vbComboDropdownList);
  // The bar chart gets its own title and hides its legend. The pie chart below is given just its
  // type and keeps its defaults for both.
  chartBarras.SetChartType(ui::chartBar);
  chartBarras.SetShowLegend(false);
  chartBarras.SetTitle("Entregas por Semáforo");
  chartPizza.SetChartType(ui::chartPie);
  format_history(true);
  // Same list form as the management grid: the leading std::tuple fixes the type for the rows
  // after it. Each row is caption, width and alignment, with quantities and the price aligned
  // right; the nine widths add up to 14700.
  for (const auto& [caption, width, align] : {std::tuple{"Código", 1500, ui::lvwColumnLeft},
                                              {"Referência", 1500, ui::lvwColumnLeft},
                                              {"Descrição", 4650, ui::lvwColumnLeft},
                                              {"UN", 600, ui::lvwColumnCenter},
                                              {"Fabricante", 1500, ui::lvwColumnLeft},
                                              {"Disponivel", 1200, ui::lvwColumnRight},
                                              {"Empenhado", 1200, ui::lvwColumnRight},
                                              {"Localizacao", 1200, ui::lvwColumnLeft},
                                              {"Preço Lista 1", 1350, ui::lvwColumnRight}})
    rptLista_Preco.AddColumn(-1, {}, caption, width, align);
  rptSaldos.SetFullRowSelect(true);
  // Three columns with widths totalling 7200, one row label and two right-aligned quantities. The
  // captions echo the stock columns of the price list grid, which is placed above this one on the
  // same tab.
  rptSaldos.AddColumn(-1, {}, "Almoxarifado", 4200);
  rptSaldos.AddColumn(-1, {}, "Disponível", 1500, ui::lvwColumnRight);
  rptSaldos.AddColumn(-1, {}, "Empenhado", 1500, ui::lvwColumnRight);
  cboLP_Lista_Preco.SetStyle(ui::vbComboDropdownList);
  cboLP_Condicao_Pagamento.SetStyle(ui::vbComboDropdownList);
  // The list holds pointers because an initializer list copies its elements; through the
  // addresses, the loop changes the form's own panels.
  for (ui::Panel* p : {&panLP_Preco_Lista, &panLP_Acrescimo_Condicao, &panLP_Preco_Final})
    p->SetAlignment(ui::vbRightJustify);
  // Twelve panels that show amounts or counts. A new numeric panel has to be added to this list to
  // line up with them; panels such as panCodigo and panLote are left at their default alignment.
  for (ui::Panel* p :
       {&panDET_Subtotal_Geral, &panDET_Desconto_Geral, &panDET_ICMS_ST, &panDET_Acrescimos_Geral,
        &panDET_Total_Geral, &panQtde_Volumes, &panQtde_Itens, &panDET_DescontoItens,
        &panDuplicatas_Total_Pedido, &panDuplicatas_Saldo, &panDET_Preco_Lista, &panDET_SubTotal})
    p->SetAlignment(ui::vbRightJustify);
  // Pairs each text box with its input limit. Separators use up characters too: 999.999.999,99 is
  // exactly 14 long, so one more digit would not fit in a box limited to 14, and 4 allows day
  // counts up to 9999. Boxes not listed, such as txtCarr_Endereco, txtCarr_CEP and txtMemo, get no
  // limit from this method.
  const std::pair<ui::TextBox*, int> lengths[] = {{&txtDET_Qtde, 12},
                                                  {&txtDET_Desconto_Perc, 10},
                                                  {&txtDET_Desconto_Valor, 14},
                                                  {&txtDET_Unitario, 14},
                                                  {&txtDET_Desconto_Pedido, 14},
                                                  {&txtDET_Frete, 14},
                                                  {&txtDET_Despesas_Acessorias, 14},
                                                  {&txtCondicao_Pagamento_Code, 4},
                                                  {&txtDuplicatas_Dias, 4},
                                                  {&txtDuplicatas_Valor, 14},
                                                  {&txtCarr_Placa, 8},
                                                  {&txtCarr_Qtde, 8},
                                                  {&txtCarr_Especie, 20},
                                                  {&txtCarr_Marca, 20},
                                                  {&txtCarr_Numeros, 20},
                                                  {&txtCarr_PesoBruto, 12},
                                                  {&txtCarr_PesoLiquido, 12},
                                                  {&txtLocalRetiradaMercadorias, 40},
                                                  {&txtContato_Cliente, 40},
                                                  {&txtReferencia_Cliente, 30},
                                                  {&txtValidade, 20},
                                                  {&txtPrazoEntrega, 30},
                                                  {&txtGarantia, 30},
                                                  {&txtEmbalagem, 30},
                                                  {&txtDET_Condicao_Personalizada, 40},
                                                  {&txtLP_Busca, 40},
                                                  {&txtProfissional_Comissao, 10},
                                                  {&txtProfissional_Valor, 14}};
  // The const reference protects the pair, not the text box its pointer leads to, which is why
  // SetMaxLength can still be called through it.
  for (const auto& [box, length] : lengths) box->SetMaxLength(length);
  txtMemo.SetMultiLine(true);
  txtMemo_Interno.SetMultiLine(true);
  // A date picker with a check box can be left unticked to stand for no date, so code reading this
  // field has to allow for an empty value.
  dtpData_Recebimento.SetCheckBox(true);
  // Only the start of the maintenance period gets the check box. dtpMAN_Fim is not given one here,
  // so the two ends of the range are not set up alike.
  dtpMAN_Inicio.SetCheckBox(true);
  // The maintenance tab's filters, restricted to picking from the list. Any text these combos
  // should offer, including an entry for no filter, has to be loaded as an item.
  for (ui::ComboBox* c : {&cboMAN_Filial, &cboMAN_Vendedor, &cboMAN_Tipo_Movimento, &cboMAN_Serie,
                          &cboMAN_Condicao_Pagamento})
    c->SetStyle(ui::vbComboDropdownList);
  // The same pick-only style for the branch selector and the order's own combos. The service-order
  // combos, such as cboOS_Tipo and cboOS_Status, are not in either list and keep the style they
  // start with.
  for (ui::ComboBox* c : {&cboFilial, &cboDET_Vendedor, &cboDET_Condicao_Pagamento,
                          &cboDET_Tipo_Movimento, &cboDET_Serie, &cboDET_Lista_Preco, &cboCanal,
                          &cboCarr_Placa_UF, &cboDuplicatas_Tipo_Pagamento})
    c->SetStyle(ui::vbComboDropdownList);
  // This is display text only and binds no keys. If the F2 or F3 shortcuts change, the sentence
  // has to be changed with them.
  lblLivre.SetCaption(
      "Ponto de venda livre. F2 inicia um novo pedido de venda e F3 um novo orçamento.");

  // The outermost level: one row of fields on the form itself, then the tab control across the
  // full width. In these chains row() opens a line, field() adds to it, done() returns to the
  // placement, and wide() gives a control a line of its own.
  ui::Placement(*this)
      .row()
      .field("Filial:", cboFilial)
      .field("Documento:", panCodigo)
      .field(cmdModo)
      .done()
      .wide(tabBalcao);
  // The second argument selects the tab page that receives the controls. Calls run in
  // top-to-bottom order: order header, item entry, item grid, then totals. The signs in captions
  // such as "Acréscimos (+):" are just text, as nothing is added up here. panObservacoes and
  // fraHistorico take full lines between the grid and the totals.
  ui::Placement(tabBalcao, kDetalhado)
      .row()
      .field("Cliente:", perDET_Customer)
      .field(cmdCust_Detalhes)
      .field(cmdCust_Detalhes_Simp)
      .done()
      .row()
      .field("Vendedor:", cboDET_Vendedor)
      .field("Tipo de Movimento:", cboDET_Tipo_Movimento)
      .done()
      .row()
      .field("Condição de Pagto:", cboDET_Condicao_Pagamento)
      .field("Código:", txtCondicao_Pagamento_Code)
      .done()
      .row()
      .field("Série:", cboDET_Serie)
      .field("Emissão:", dtpDET_Emissao)
      .done()
      .row()
      .field(chkEncomenda)
      .field(chkAutomatico)
      .done()
      .row()
      .field(optLeitura_CodigoPadrao)
      .field(optLeitura_CodigoResumido)
      .field(optLeitura_NumeroSerie)
      .done()
      .row()
      .field("Produto:", perDET_Produto)
      .field("Lote:", panLote)
      .field("SubTotal:", panDET_SubTotal)
      .done()
      .row()
      .field("Qtde:", txtDET_Qtde)
      .field("Lista:", cboDET_Lista_Preco)
      .field("Preço Lista:", panDET_Preco_Lista)
      .done()
      .row()
      .field("% Desc.:", txtDET_Desconto_Perc)
      .field("Desc. R$:", txtDET_Desconto_Valor)
      .field("Unitário:", txtDET_Unitario)
      .done()
      .row()
      .field(cmdDET_Adicionar)
      .field(cmdDET_Alterar)
      .field(cmdDET_Remover)
      .field(cmdAplicar_Desconto_Itens0)
      .field(cmdAplicar_Desconto_Itens1)
      .done()
      .row()
      .field(cmdDescartavel)
      .field(cmdSelfColor)
      .field(cmdFechar_OS_Novo)
      .field(cmdEmbalagens)
      .done()
      .wide(lvwProdutos)
      .wide(panObservacoes)
      .wide(fraHistorico)
      .row()
      .field("Desconto s/ Total:", txtDET_Desconto_Pedido)
      .field("Valor do Frete:", txtDET_Frete)
      .field("Desp. Acessórias:", txtDET_Despesas_Acessorias)
      .done()
      .row()
      .field("SubTotal (=):", panDET_Subtotal_Geral)
      .field("Acréscimos (+):", panDET_Acrescimos_Geral)
      .field("ICMS-ST: ", panDET_ICMS_ST)
      .done()
      .row()
      .field("Desconto (-):", panDET_Desconto_Geral)
      .field("TOTAL (=):", panDET_Total_Geral)
      .field("Desconto s/ Itens:", panDET_DescontoItens)
      .done()
      .row()
      .field("Volumes:", panQtde_Volumes)
      .field("Nº Itens:", panQtde_Itens)
      .done();
  // panCondicao and fraCarr_Frete are placed here as single controls and filled by their own
  // placements below. The row with txtDocu_01 passes a label control instead of a literal, so its
  // caption can be changed later through lblDocu_01.
  ui::Placement(tabBalcao, kDadosAdicionais)
      .wide(panCondicao)
      .row()
      .field("Dias", txtDuplicatas_Dias)
      .field("Data", dtpDuplicatas_Vencimento)
      .field("Valor", txtDuplicatas_Valor)
      .field(cmdDuplicatas_ADD)
      .field(cmdDuplicatas_Clear)
      .done()
      .wide(rptDuplicatas)
      .row()
      .field("Tipo de Pagamento:", cboDuplicatas_Tipo_Pagamento)
      .field(cmdDuplicatas_Tipo)
      .field("Total do Pedido:", panDuplicatas_Total_Pedido)
      .field("Pendente de Lançamento:", panDuplicatas_Saldo)
      .done()
      .row()
      .field("Transportadora:", perDET_Carrier)
      .field("Frete por conta do:", fraCarr_Frete)
      .field("Canal:", cboCanal)
      .done()
      .row()
      .field(lblDocu_01, txtDocu_01)
      .field("Inscrição Estadual:", txtDocu_02)
      .field("Endereço:", txtCarr_Endereco)
      .done()
      .row()
      .field("Número:", txtCarr_Numb)
      .field("Complemento:", txtCarr_Complemento)
      .field("Bairro:", txtCarr_Bairro)
      .done()
      .row()
      .field("CEP:", txtCarr_CEP)
      .field("Cidade:", txtCarr_Cidade)
      .field("Placa:", txtCarr_Placa)
      .done()
      .row()
      .field("UF:", cboCarr_Placa_UF)
      .field("Volumes:", txtCarr_Qtde)
      .field("Espécie:", txtCarr_Especie)
      .done()
      .row()
      .field("Marca:", txtCarr_Marca)
      .field("Numeração:", txtCarr_Numeros)
      .field("Peso Bruto:", txtCarr_PesoBruto)
      .done()
      .row()
      .field("Peso Líquido:", txtCarr_PesoLiquido)
      .field("Data Prevista:", dtpData_Recebimento)
      .field("Garantia:", txtGarantia)
      .done()
      .row()
      .field("Local de Retirada:", txtLocalRetiradaMercadorias)
      .field("Embalagem:", txtEmbalagem)
      .field("Referência:", txtReferencia_Cliente)
      .done()
      .row()
      .field("Contato:", txtContato_Cliente)
      .field("Prazo de Entrega:", txtPrazoEntrega)
      .field("Validade:", txtValidade)
      .done()
      .row()
      .field("Profissional:", perProfissional)
      .field("Cond. Pagto.:", perPartic_CondPagto)
      .done()
      .row()
      .field("% Comissão:", txtProfissional_Comissao)
      .field("Valor:", txtProfissional_Valor)
      .field(cmdAdd_Profissional)
      .field(cmdRemove_Profissional)
      .done()
      .wide(rptProfissionais)
      .row()
      .field("Observações Internas:", txtMemo_Interno)
      .field("Observações:", txtMemo)
      .done();
  // Fills the freight frame already placed on the additional-data tab. Having a frame of its own
  // keeps this pair of options apart from the page's other controls. Nothing follows the row, so
  // the chain ends without done().
  ui::Placement(fraCarr_Frete).row().field(optCarr_Destinatario).field(optCarr_Emitente);
  ui::Placement(fraMAN_Vendedores).row().field(optVendedor_Ativos).field(optVendedor_Todos);
  // Each option stands directly before the control that goes with it: the predefined condition
  // before its description panel, the customised one before its free-text box. Keep the pairs
  // adjacent when adding fields.
  ui::Placement(panCondicao)
      .row()
      .field(optDET_Cond_Predefinida)
      .field(panCond_Pagto_Desc)
      .field(optDET_Cond_Customizada)
      .field(txtDET_Condicao_Personalizada);
  // The two options sit above rptHistorico inside the same frame, so moving or hiding fraHistorico
  // takes the choice and its grid along together.
  ui::Placement(fraHistorico)
      .row()
      .field(optHistorico_Faturamento)
      .field(optHistorico_Vendas)
      .done()
      .wide(rptHistorico);
  // Reads downwards as a lookup: search box and product or service options, the result grid, the
  // list and payment condition, the three price panels, and finally the balances grid.
  ui::Placement(tabBalcao, kListaPreco)
      .row()
      .field("Buscar:", txtLP_Busca)
      .field(cmdLP_RefreshGrid)
      .done()
      .row()
      .field(optBusca_Produtos)
      .field(optBusca_Servicos)
      .field(optBusca_Todos)
      .field(cmdLP_Exibir_Foto)
      .done()
      .wide(rptLista_Preco)
      .row()
      .field("Lista:", cboLP_Lista_Preco)
      .field("Condição:", cboLP_Condicao_Pagamento)
      .done()
      .row()
      .field("Preço Lista:", panLP_Preco_Lista)
      .field("Acréscimo:", panLP_Acrescimo_Condicao)
      .field("Preço Final:", panLP_Preco_Final)
      .done()
      .wide(rptSaldos);
  // The filters come first, then the action buttons, the order grid, the notes panels and the item
  // grid. fraMAN_Vendedores sits beside the seller combo as one control, its two options having
  // been placed inside it above.
  ui::Placement(tabBalcao, kManutencao)
      .wide(CommandBars)
      .row()
      .field(optMAN_Pedido)
      .field(optMAN_Orcamento)
      .field(chkExibir_Nao_Faturados)
      .done()
      .row()
      .field("Filial:", cboMAN_Filial)
      .field("Vendedor:", cboMAN_Vendedor)
      .field(fraMAN_Vendedores)
      .field("Movimento:", cboMAN_Tipo_Movimento)
      .done()
      .row()
      .field("Série:", cboMAN_Serie)
      .field("Condição:", cboMAN_Condicao_Pagamento)
      .field("Número:", txtMAN_Pedido)
      .done()
      .row()
      .field("Cliente:", perMAN_Customer)
      .done()
      .row()
      .field("De:", dtpMAN_Inicio)
      .field("Até:", dtpMAN_Fim)
      .field(cmdMAN_Limpar)
      .done()
      .row()
      .field(cmdMAN_Atualizar)
      .field(cmdExpand)
      .field(cmdCollapse)
      .field(cmdField)
      .field(cmdGroup_SubTotal)
      .field(cmdExportCSV)
      .field(cmdRptPreview)
      .done()
      .wide(rptPedidos)
      .row()
      .field("Prazo de Entrega:", panData_Entrega)
      .field(cmdEditar_Prazo)
      .field(cmdEditar_Obs_Internas)
      .done()
      .row()
      .field("Observações Internas:", panMemoInterno)
      .done()
      .row()
      .field("Observações do Cliente:", panMemoCliente)
      .done()
      .wide(rptProd);
  // The partial-name label and text box are added as two separate fields rather than as a
  // captioned pair, so each is an item of its own in the row. Both share the line with
  // perCustomer, the alternative way to name a client.
  ui::Placement(tabBalcao, kOrdensServico)
      .wide(CommandBars_OS)
      .row()
      .field("Filial Atual:", cboFilial_OS)
      .field("Responsável:", cboResponsavel)
      .field(chkNaoExibirEncerrados)
      .done()
      .row()
      .field("Abertura:", drgAbertura)
      .field("Tipo de OS:", cboOS_Tipo)
      .field("Status da OS:", cboOS_Status)
      .done()
      .row()
      .field(optCliente_Especifico)
      .field(optCliente_Parcial)
      .field("Número:", txtDocu_Numb)
      .done()
      .row()
      .field("Clientes:", perCustomer)
      .field(lblCliente_Parcial)
      .field(txtCliente_Parcial)
      .done()
      .wide(rptOS)
      .buttons({cmdField_OS, cmdExpand_OS, cmdCollapse_OS, cmdRptPreview_OS, cmdRefreshGrid});
  // The two charts share the last row, side by side below the grid and the delivery buttons. The
  // date and seller filters lead the page, with their refresh button in the same row.
  ui::Placement(tabBalcao, kGerencial)
      .row()
      .field("Exibir pedidos pendentes de:", dtpGerenciamento_Inicio)
      .field("Vendedor:", cboGerencial_Vendedor)
      .field(cmdAtualizarGerencial)
      .done()
      .wide(rptGerenciamento)
      .row()
      .field(cmdGerencial_Iniciar_Entrega)
      .field(cmdGerencial_Concluir_Entrega)
      .done()
      .row()
      .field(chartBarras)
      .field(chartPizza)
      .done();
  // The idle page: user and hint labels, two rows of four buttons, then the picture. Buttons
  // appear in the order of each braced list, so reordering a list rearranges the screen.
  ui::Placement(tabBalcao, kLivre)
      .wide(lblUsuario)
      .wide(lblLivre)
      .buttons({cmdLIVRE_Novo_Pedido, cmdLIVRE_Novo_Orcamento, cmdListaPreco, cmdManutencao})
      .buttons({cmdLIVRE_Novo_OS, cmdTrocar_Usuario, cmdBloquear_Sessao, cmdLIVRE_Sair})
      .wide(picLivre);
  // Chosen once each option group has its container.
  optLeitura_CodigoPadrao.SetValue(true);
  // Option buttons exclude one another within a group, so one choice per group is enough and its
  // siblings need no explicit false. The options in panCondicao and the client options on the
  // service-order tab get no starting choice in this method.
  optMAN_Pedido.SetValue(true);
  optVendedor_Ativos.SetValue(true);
  optCarr_Destinatario.SetValue(true);
  optBusca_Produtos.SetValue(true);
  // Agrees with the order of the options in fraHistorico, where this one comes first. The history
  // grid's format was already set by format_history(true) above, so review both if the starting
  // view changes.
  optHistorico_Faturamento.SetValue(true);
}

}  // namespace sales::counter_sale
