// The purchasing, inbound documents and stock pages of the settings editor: the switches and
// defaults of a new purchase order (movement type, warehouse, cash-flow account, carrier,
// payment term), the checks and automatic batch numbering of inbound documents, and the rules
// of warehouse transfers, retroactive movements and stock adjustments.
#pragma once

#include <string>

#include "platform/ui/lookup_field.h"
#include "platform/ui/option_button.h"
#include "shell/screens/settings_pages/frmControl_Panel_Settings.h"
#include "shell/settings_pages/settings_page.h"

namespace shell {

// The example of a batch number built with the prefix, as the batch page shows it.
std::string batch_example(const std::string& prefix);

// Built on the SettingsPage base, which holds the editor. Each control below takes &editor() as
// its parent in its own initialiser, and this works because the base is initialised before the
// members. Controls are created in the order of declaration. They are public, so code outside the
// page can reach them by name.
class PurchasingSettingsPage : public SettingsPage {
 public:
  // Takes the editor by reference and hands it to the controls, so the editor has to outlive the
  // page.
  explicit PurchasingSettingsPage(frmControl_Panel_Settings& editor);

  void lay_out() override;
  // Counterpart of collect: a setting added to one needs the other too, or it would be shown
  // without being saved, or saved without being shown.
  void load() override;
  // Const, so gathering the values for a save cannot replace or rebind the page's controls; the
  // result goes into the caller's save.
  void collect(SettingsSave& save) const override;

  // "Compras"
  ui::CheckBox chk_BUYO_ALERTA_APROVADORES{
      &editor(), "chk_BUYO_ALERTA_APROVADORES",
      "Exibir alerta aos aprovadores quando um pedido de compra entrar na posição de "
      "\"Aguardando Aprovação\" após inclusão ou alteração."};
  ui::CheckBox chk_BUYO_ALLOW_DOC_EDIT{
      &editor(), "chk_BUYO_ALLOW_DOC_EDIT",
      "Permitir que o número do pedido seja alterado manualmente quando um novo pedido de compra "
      "estiver sendo criado."};
  // Closes the issue date in both directions: by its caption neither a past nor a future date is
  // accepted, just the current one.
  ui::CheckBox chk_REQU_BLOCK_EMISSAO{
      &editor(), "chk_REQU_BLOCK_EMISSAO",
      "Impedir que a Data de Emissão das Requisições de Compra sejam manipuladas, forçando "
      "sempre a data corrente. Isso impede lançamento de requisições com data de emissão "
      "retroativa ou futura."};
  ui::CheckBox chk_BUYO_PROD_ALIA{
      &editor(), "chk_BUYO_PROD_ALIA",
      "Inserir produto utilizando sua FANTASIA e não sua DESCRIÇÃO para identificação do item."};
  // The link to a sales order item is demanded under a condition: the caption limits it to items
  // whose "Obs - Tipo" field equals VENDA.
  ui::CheckBox chk_BUYO_FORCE_PV{
      &editor(), "chk_BUYO_FORCE_PV",
      "Obrigar amarração formal do item do Pedido de Compra com o item do Pedido de Venda caso o "
      "campo \"Obs - Tipo\" seja igual a VENDA"};
  // More than a display option: by its caption the order the user leaves on screen is also the
  // order in which the items are saved.
  ui::CheckBox chk_BUYO_ORDENAR_ITENS{
      &editor(), "chk_BUYO_ORDENAR_ITENS",
      "Permitir ordenar os itens dentro do PEDIDO DE COMPRA e SOLICITAÇÃO DE COTAÇÃO através do "
      "clique sobre a coluna desejada. Quando o pedido for salvo, a ordem dos itens dentro do "
      "pedido irá respeitar a ordem mantida em tela pelo usuário."};
  // The frame and the five default fields after it all have the editor as parent, so the frame is
  // not their container by construction; lay_out has to bring them together.
  ui::Frame fraBUYO_Default{&editor(), "fraBUYO_Default",
                            "Informações Padrões ao cadastrar Novo Pedido"};
  ui::ComboBox cbo_BUYO_MOTY_DEFAULT{&editor(), "cbo_BUYO_MOTY_DEFAULT"};
  ui::ComboBox cbo_BUYO_ALMX_DEFAULT{&editor(), "cbo_BUYO_ALMX_DEFAULT"};
  // This default and the next two are code and description pairs, while the two above are picked
  // from combo boxes.
  ui::CodeDescription per_BUYO_CAFL_DEFAULT{&editor(), "per_BUYO_CAFL_DEFAULT"};
  ui::CodeDescription per_BUYO_CARR_DEFAULT{&editor(), "per_BUYO_CARR_DEFAULT"};
  ui::CodeDescription per_BUYO_TALL_DEFAULT{&editor(), "per_BUYO_TALL_DEFAULT"};

  // "Entrada de Materiais"
  ui::CheckBox chk_FIIN_BUYO_VALIDATE{
      &editor(), "chk_FIIN_BUYO_VALIDATE",
      "(*) Exigir validação do gerente ao salvar notas de entrada com itens lançados manualmente "
      "(sem de pedido de compra)"};
  // Sets just the initial state of an option on another screen; by the caption that screen appears
  // only for movement types configured to show it.
  ui::CheckBox chk_FIIN_UPD_CUSTO_DEFAULT{
      &editor(), "chk_FIIN_UPD_CUSTO_DEFAULT",
      "Manter a opção de \"Atualizar o Custo de Reposição\" marcada por padrão na tela de "
      "\"Atualização de Custo de Reposição e Lista de Preço\". Essa tela surge somente se o tipo "
      "de movimento utilizado na entrada estiver configurado para sua aparição e permite "
      "atualizar o custo de reposição atual do produto e seu preço de venda baseado no custo "
      "calculado na entrada atual."};
  ui::CheckBox chk_FIIN_ID_ARQUIVO_NO_DUP{
      &editor(), "chk_FIIN_ID_ARQUIVO_NO_DUP",
      "Exigir liberação do gerente caso campo ID ARQUIVO já esteja em uso em outra nota fiscal."};
  ui::CheckBox chk_FIIN_NO_F6{
      &editor(), "chk_FIIN_NO_F6",
      "Impedir lançamento de Produtos Descartáveis (Botão F6 no campo de produto)"};
  ui::CheckBox chk_FIIN_NO_MANUAL{
      &editor(), "chk_FIIN_NO_MANUAL",
      "Impedir lançamento manual de produtos (entrada ocorrerá por importação de XML ou "
      "recebimeto de pedido de compra)"};
  // Footnote to the "(*)" in the caption of chk_FIIN_BUYO_VALIDATE: being a manager is not enough,
  // the user also needs the specific security right. Keep both marks in step.
  ui::Label lblFIIN_Gerencia{
      &editor(), "lblFIIN_Gerencia",
      "(*) Além do atributo de Gerência, é necessário que o usuário possua diretiva de segurança "
      "específica concedida a ele para poder autorizar."};
  ui::Frame fraFIIN_LOTE{&editor(), "fraFIIN_LOTE", "Geração Automática de Lotes e Corridas"};
  // First of three alternatives for automatic batch numbers: none at all, one batch for the whole
  // note, or a running number for each item.
  ui::OptionButton optFIIN_LOTE_0{&editor(), "optFIIN_LOTE_0",
                                  "Não permitir geração automática de Lotes"};
  // All items of a note share one batch here: note 2234 issued in 2012 gives 2234/12.
  ui::OptionButton optFIIN_LOTE_1{
      &editor(), "optFIIN_LOTE_1",
      "Permitir geração usando lote único formado por Número da Nota + / + Ano Emissão. Ex: "
      "2234/12, onde 2234 é o n° da nota e 12 é o ano 2012"};
  // The caption ends in a colon because the prefix is typed in txtFIIN_LOTE_SIGLA, which has no
  // caption of its own.
  ui::OptionButton optFIIN_LOTE_2{
      &editor(), "optFIIN_LOTE_2",
      "Permitir geração usando lote sequencial para cada item precedido por uma sigla:"};
  ui::TextBox txtFIIN_LOTE_SIGLA{&editor(), "txtFIIN_LOTE_SIGLA"};
  // Starts with ## standing in for the prefix; with the prefix AB and sequence 144 the batch would
  // read AB144.
  ui::Label lbl_FIIN_LOTE{&editor(), "lbl_FIIN_LOTE",
                          "Ex: ##144, onde ## é a sigla e 144 a sequência."};

  // "Estoque"
  ui::CheckBox chk_STOCK_ALMX_APROVACAO{
      &editor(), "chk_STOCK_ALMX_APROVACAO",
      "Transferencia entre Almoxarifados deve ocorrer em Modo Aprovação (uma transação pendente "
      "será gerada, exigindo confirmação para efetivação)"};
  // First half of a sentence that runs through the text box and ends in the "dias." label. The
  // three have to stay side by side and in this order to be readable.
  ui::Label lbl_ALMX_LOCK_DAYS{&editor(), "lbl_ALMX_LOCK_DAYS",
                               "Impedir novas transferências caso existam recebimentos pendentes "
                               "no almoxarifado de origem vencidos a"};
  ui::TextBox txt_ALMX_LOCK_DAYS{&editor(), "txt_ALMX_LOCK_DAYS"};
  ui::Label lbl_ALMX_LOCK_DAYS_Dias{&editor(), "lbl_ALMX_LOCK_DAYS_Dias", "dias."};
  // One switch for five operations, listed in its caption; turning it on for stock adjustments
  // also closes retroactive dates for incoming documents and transfers.
  ui::CheckBox chk_STOCK_LOCK_RETR{
      &editor(), "chk_STOCK_LOCK_RETR",
      "Impedir movimentação retroativa de estoque (afeta Entrada de Documentos, Inclusão Manual "
      "de Notas, Ajustes de Estoque, Transferência entre Almoxarifados e Baixa de Estoque por "
      "Vinculação de Romaneio à nota fiscal)"};
  ui::CheckBox chk_STOCK_AJUSTE_OBS_OBRIG{
      &editor(), "chk_STOCK_AJUSTE_OBS_OBRIG",
      "Obrigar preenchimento das observações na tela de Ajuste de Estoque"};
};

}  // namespace shell
