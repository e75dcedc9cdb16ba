#include <array>

#include "core/settings_catalog.h"

namespace voq {
namespace {

// The settings of products, customers, suppliers, production, budgets, sales orders and counter
// sale. Their seed rows are core/schema/015_settings_registers_sales.sql, settings_seed_sql() of
// this table. A default is what the settings editor writes for the key when nothing is chosen.
constexpr std::array kSettings = {
    // Products: tax codes, rates and markups a new product starts with, and the product card's
    // switches; the price-list names and inactive switches are in the general part.
    SettingDeclaration{"CAD_PROD_DEFA_CST_ICMS_A", "S", "",
                       "CST ICMS ORIGEM PADRÃO EM NOVOS PRODUTOS"},
    SettingDeclaration{"CAD_PROD_DEFA_CST_ICMS_B", "S", "",
                       "CST ICMS TRIBUTAÇÃO PADRÃO EM NOVOS PRODUTOS"},
    SettingDeclaration{"CAD_PROD_DEFA_CST_IPI", "S", "", "CST IPI PADRÃO EM NOVOS PRODUTOS"},
    SettingDeclaration{"CAD_PROD_DEFA_CST_PIS", "S", "", "CST PIS PADRÃO EM NOVOS PRODUTOS"},
    SettingDeclaration{"CAD_PROD_DEFA_CST_COFINS", "S", "", "CST COFINS PADRÃO EM NOVOS PRODUTOS"},
    SettingDeclaration{"CAD_PROD_DEFA_UN", "S", "", "UNIDADE DE MEDIDA PADRÃO EM NOVOS PRODUTOS"},
    SettingDeclaration{"CAD_PROD_DEFA_SPED", "S", "",
                       "CLASSIFICAÇÃO SPED PADRÃO EM NOVOS PRODUTOS"},
    SettingDeclaration{"CAD_PROD_DEFA_CENQU_IPI", "S", "", "COD ENQ IPI PADRÃO EM NOVOS PRODUTOS"},
    SettingDeclaration{"CAD_PROD_DEFA_ALIQ_ICMS", "N", "0",
                       "ALÍQUOTA ICMS PADRÃO EM NOVOS PRODUTOS"},
    SettingDeclaration{"CAD_PROD_DEFA_ALIQ_BASE_ICMS", "N", "0",
                       "ALÍQUOTA BASE ICMS PADRÃO EM NOVOS PRODUTOS"},
    SettingDeclaration{"CAD_PROD_DEFA_ALIQ_IPI", "N", "0", "ALÍQUOTA IPI PADRÃO EM NOVOS PRODUTOS"},
    SettingDeclaration{"CAD_PROD_DEFA_ALIQ_PIS", "N", "0", "ALÍQUOTA PIS PADRÃO EM NOVOS PRODUTOS"},
    SettingDeclaration{"CAD_PROD_DEFA_ALIQ_COFINS", "N", "0",
                       "ALÍQUOTA COFINS PADRÃO EM NOVOS PRODUTOS"},
    SettingDeclaration{"CAD_PROD_DEFA_MK_1", "N", "0", "%MARK-UP PADRÃO PARA LISTA DE PREÇO 1"},
    SettingDeclaration{"CAD_PROD_DEFA_MK_2", "N", "0", "%MARK-UP PADRÃO PARA LISTA DE PREÇO 2"},
    SettingDeclaration{"CAD_PROD_DEFA_MK_3", "N", "0", "%MARK-UP PADRÃO PARA LISTA DE PREÇO 3"},
    SettingDeclaration{"CAD_PROD_DEFA_MK_4", "N", "0", "%MARK-UP PADRÃO PARA LISTA DE PREÇO 4"},
    SettingDeclaration{"CAD_PROD_DEFA_MK_5", "N", "0", "%MARK-UP PADRÃO PARA LISTA DE PREÇO 5"},
    SettingDeclaration{"CAD_PROD_DEFA_MK_6", "N", "0", "%MARK-UP PADRÃO PARA LISTA DE PREÇO 6"},
    SettingDeclaration{"CAD_PROD_DEFA_MK_7", "N", "0", "%MARK-UP PADRÃO PARA LISTA DE PREÇO 7"},
    SettingDeclaration{"CAD_PROD_DEFA_MK_8", "N", "0", "%MARK-UP PADRÃO PARA LISTA DE PREÇO 8"},
    SettingDeclaration{"CAD_PROD_DEFA_MK_9", "N", "0", "%MARK-UP PADRÃO PARA LISTA DE PREÇO 9"},
    SettingDeclaration{"CAD_PROD_DEFA_MK_10", "N", "0", "%MARK-UP PADRÃO PARA LISTA DE PREÇO 10"},
    SettingDeclaration{"PROD_DESC_NF_MAX_LEN", "N", "",
                       "Sistema irá avisar quando o tamanho da Descrição do Produto/Serviço "
                       "atingir essa quantidade de caracteres"},
    SettingDeclaration{"PRODUCT_UPDATE_GAIN", "N", "0",
                       "0-NÃO ALTERA/1-ALTERA A MARGEM DE LUCRO SE O PREÇO FOR MODIFICADO, "
                       "MANTENDO A RELAÇÃO CUSTO REPOSIÇÃO X MARGEM X PREÇO"},
    SettingDeclaration{"PRODUCT_LOCALIZACAO_NOT_REPEAT", "N", "0",
                       "IMPEDE REPETIÇÃO DO CAMPO LOCALIZAÇÃO NO CADASTRO DO PRODUTO"},
    SettingDeclaration{"PROD_IGNORAR_DESC_DUPLICADA", "N", "0",
                       "IGNORA DESCRIÇÕES DE PRODUTO DUPLICADAS, PERMITINDO LIVREMENTE SEM AVISOS"},
    SettingDeclaration{
        "PROD_IGNORAR_PV_SYNC", "N", "0",
        "CADASTRO DE PRODUTOS IRÁ IGNORAR SINCRONISMO ENTRE CUSTO X %MARK-UP X PREÇO DE VENDA"},
    SettingDeclaration{"PROD_SELF_NO_COLORANTE", "N", "0",
                       "PERMITE A CRIAÇÃO DE CORES NO SISTEMA SELFCOLOR SEM A ESPECIFICAÇÃO DE "
                       "COLORANTE, SOMENTE USANDO A BASE"},
    SettingDeclaration{"PROD_BLOCK_PESO_BRUTO", "N", "0",
                       "FAZ COM QUE CAMPO DE PESO BRUTO FIQUE INVISÍVEL NO CADASTRO"},
    SettingDeclaration{"PROD_BLOCK_CUSTO_REPOSICAO", "N", "0",
                       "IMPEDE ALTERAÇÃO DO CAMPO CUSTO DE REPOSIÇÃO VIA CADASTRO"},
    SettingDeclaration{"PROD_NO_SYNC_DESC_ALIA", "N", "0", ""},
    SettingDeclaration{
        "PROD_NO_DUPL_CUSTO", "N", "0",
        "ZERA O CAMPO CUSTO, %MARK-UP E PREÇOS DE VENDA CASO HAJA DUPLICAÇÃO DE PRODUTO"},
    SettingDeclaration{
        "PROD_NO_DUPL_MINMAX", "N", "0",
        "ZERA O CAMPO CUSTO DE ESTOQUE MÍNIMO E MÁXIMO CASO HAJA DUPLICAÇÃO DE PRODUTO"},
    // Customers, direct-sale products and suppliers.
    SettingDeclaration{"BILL_ADRR_MAX_LEN", "N", "",
                       "Emite aviso caso a quantidade de caracteres no endereço de cobrança "
                       "(Endereço + Numero + Complemento) ultrapasse a quantidade de caracteres"},
    SettingDeclaration{"BILL_ADRR_MAX_LEN_BLOCK", "N", "0",
                       "Impede que cliente seja salvo caso limite do endereço de cobrança seja > 0 "
                       "e seja atingido (BILL_ADRR_MAX_LEN)"},
    SettingDeclaration{
        "DS_FORCAR_PRECO", "N", "0",
        "Obriga preenchimento do campo Preço de Venda em um novo Produto Descatável"},
    SettingDeclaration{
        "DS_FORCAR_FORNECEDOR", "N", "0",
        "Obriga preenchimento do campo Fornecedor Preferencial em um novo Produto Descatável"},
    SettingDeclaration{"TIPO_FORN_OBRIGATORIO", "N", "0", ""},
    // Production.
    SettingDeclaration{"PRODUCAO_OP_SERIE_FREE", "N", "0",
                       "PERMITE QUE SEJAM LANÇADAS NUMERAÇÕES DE SÉRIE EM ORDENS DE PRODUÇÃO AINDA "
                       "NÃO CONCLUÍDAS"},
    SettingDeclaration{"MRP_LEAD_TIME_ADM", "N", "0",
                       "LEAD-TIME ADMNINISTRATIVO (EM DIAS) A SER CONSIDERADO NAS ROTINAS DE MRP E "
                       "CRITICIDADE DE REPOSIÇÃO"},
    SettingDeclaration{"PRODUCAO_OP_COD_SEQU", "N", "0",
                       "FAZ COM QUE O NÚMERO DAS OP'S EM CASCATA SEJA CODIFICADA USANDO O NÚMERO "
                       "DA OP PAI + \"/\" + SEQUENCIA"},
    SettingDeclaration{"OP_DESVIO_MP", "N", "0",
                       "Limita em percentual a quantidade de desvio positiva ou negativa aceita "
                       "pelo sistema nas matérias-primas."},
    SettingDeclaration{"PRODUCAO_CUSTO_MANUAL", "N", "0",
                       "PERMITE QUE O CUSTO UNITÁRIO DAS UNIDADES FABRICADAS POSSA SER INFORMADO "
                       "MANUALMENTE NO ATO DA BAIXA DA OP"},
    SettingDeclaration{"SEBU_VIVI_FICHA_TECNICA", "N", "0",
                       "IMPEDE QUE ITENS SEM FICHA TÉCNICA SEJAM INSERIDOS EM ORÇAMENTO E PEDIDO"},
    SettingDeclaration{
        "PRODUCAO_DATA_RETR_BLOCK", "N", "0",
        "IMPEDE BAIXA DE ORDEM DE PRODUÇÃO COM DATA RETROATIVA, OBRIGANDO DIA ATUAL"},
    SettingDeclaration{"PRODUCAO_BAIXA_TIPO_CUSTO", "S", "L", "TIPO DE CUSTO NA BAIXA DE OP"},
    SettingDeclaration{"PRODUCAO_CUSTO_IGNORAR_SERVICO", "N", "0",
                       "NÃO CONSIDERA OS SERVIÇOS NA APURAÇÃO DE CUSTO DA OP"},
    SettingDeclaration{"PRODUCAO_CUSTO_IGNORAR_APONTAMENTO", "N", "0",
                       "NÃO CONSIDERA OS APONTAMENTOS NA APURAÇÃO DE CUSTO DA OP"},
    // Budgets, and the settings budgets and sales orders share.
    SettingDeclaration{
        "DELETE_SEBU_VALIDATE", "S", "0",
        "INDICA SE HAVERÁ NECESSIDADE DE VALIDAÇÃO PELO GERENTE NA EXCLUSÃO DE ORÇAMENTO"},
    SettingDeclaration{"PASS_TO_GENERATE_SELL_ORDER", "S", "0",
                       "INDICA SE HAVERÁ NECESSIDADE DE VALIDAÇÃO PELO GERENTE PARA GERAR PEDIDO A "
                       "PARTIR DE ORÇAMENTO"},
    SettingDeclaration{"DELETE_BUDGET_ON_CONVERSION", "S", "N",
                       "INDICA SE ORÇAMENTO SERÁ OU NÃO APAGADO APÓS GERAÇÃO DO PEDIDO"},
    SettingDeclaration{"SEBU_COPY_CRM_TO_VIVI", "S", "0",
                       "INDICA QUE OS EVENTOS DE CRM DO ORÇAMENTO DEVERÃO SER COPIADOS PARA O "
                       "PEDIDO DE VENDA NO MOMENTO DA CONVERSÃO"},
    SettingDeclaration{"SEBU_GERAR_AUTOMATICO", "N", "0",
                       "PERMITE GERAR PEDIDO DE ORÇAMENTO SEM TELA DE CONFIRMAÇÃO"},
    SettingDeclaration{
        "SEBU_TO_VIVI_NO_F6", "N", "0",
        "Impede que produtos descartáveis sejam transportados para Pedido de Venda."},
    SettingDeclaration{"SEBU_AUTO_PAGAMENTO", "N", "0",
                       "INDICA SE O SISTEMA DEVE SELECIONAR NO ORÇAMENTO A CONDIÇÃO DE PAGAMENTO "
                       "PADRÃO DO CADASTRO DO CLIENTE"},
    SettingDeclaration{"SEBU_AUTO_TRANSPORTADORA", "N", "0",
                       "INDICA SE O SISTEMA DEVE SELECIONAR NO ORÇAMENTO A TRANSPORTADORA PADRÃO "
                       "DO CADASTRO DO CLIENTE"},
    SettingDeclaration{"SEBU_AUTO_VENDEDOR_1", "N", "0",
                       "INDICA SE O SISTEMA DEVE SELECIONAR NO ORÇAMENTO O VENDEDOR 1 PADRÃO DO "
                       "CADASTRO DO CLIENTE"},
    SettingDeclaration{"SEBU_AUTO_VENDEDOR_1_LOCK", "N", "0",
                       "INDICA SE O VENDEDOR 1 PODE SER ALTERADO OU OBRIGA-SE O DO CADASTRO DE "
                       "CLIENTE (EXCETO CONSUMIDOR)"},
    SettingDeclaration{"SEBU_AUTO_VENDEDOR_2", "N", "0",
                       "INDICA SE O SISTEMA DEVE SELECIONAR NO ORÇAMENTO O VENDEDOR 2 PADRÃO DO "
                       "CADASTRO DO CLIENTE"},
    SettingDeclaration{
        "SEBU_FRETE_CIF_DEFAULT", "S", "0",
        "MANTÉM A MODALIDADE PADRÃO DE FRETE COMO CIF SE ATIVADO E FOB SE DESLIGADO"},
    SettingDeclaration{"SEBU_WARN_BENEF", "N", "0",
                       "INDICA SE SISTEMA DEVE EMITIR AVISO QUANDO O ORÇAMENTO FOR SALVO SEM "
                       "INDICAÇÃO DE BENEFICIÁRIO DO SISTEMA DE PONTUAÇÃO POR VENDAS"},
    SettingDeclaration{"SEBU_FORCAR_TIPO_PAGAMENTO", "N", "0",
                       "TORNA A ESPECIFICAÇÃO DO TIPO DE PAGAMENTO OBRIGATÓRIA NA DEFINIÇÃO DE "
                       "DUPLICATAS DO ORÇAMENTO"},
    SettingDeclaration{"SEBU_EDIT_PROD_DESC", "S", "0",
                       "PERMITE QUE A DESCRIÇÃO DO ITEM SEJA ALTERADA NO ORÇAMENTO"},
    SettingDeclaration{"SEBU_IGNORAR_INATIVOS", "N", "0",
                       "PERITE QUE ORÇAMENTOS RECEBAM PRODUTOS INATIVOS"},
    SettingDeclaration{"VIVI_SEBU_BLOCK_EMISSAO", "N", "0",
                       "IMPEDE QUE A DATA DE EMISSAO DO PEDIDO SEJA MANIPULADA"},
    SettingDeclaration{"SEBU_FORCE_REVISION_ON_PRINT", "S", "0",
                       "BLOQUEIA ALTERAÇÃO DE ORÇAMENTO E OBRIGA REVISÃO APÓS PRIMEIRA IMPRESSÃO"},
    SettingDeclaration{"SEBU_LOCK_DUPLICACAO", "S", "0", "IMPEDE DUPLICAÇÃO DE ORÇAMENTO"},
    SettingDeclaration{"SEBU_MEMO_EMBALAGEM", "S", "",
                       "OBSERVAÇÃO PADRÃO PARA EMBAÇAGEM NO ORÇAMENTO"},
    SettingDeclaration{"SEBU_MEMO_GARANTIA", "S", "",
                       "OBSERVAÇÃO PADRÃO PARA GARANTIA NO ORÇAMENTO"},
    SettingDeclaration{"SEBU_MEMO_VALIDADE", "S", "",
                       "OBSERVAÇÃO PADRÃO PARA VALIDADE NO ORÇAMENTO"},
    SettingDeclaration{"SEBU_MEMO_ENTREGA", "S", "",
                       "OBSERVAÇÃO PADRÃO PARA DATA DE ENTREGA NO ORÇAMENTO"},
    SettingDeclaration{"SEBU_MEMO_ENTREGA_AUTO", "N", "0",
                       "INDICA SE OBSERVAÇÃO PARA ENTREGA DEVERÁ SER MONTADA AUTOMATICAMENTE"},
    SettingDeclaration{"SEBU_VALIDADE_ORCAMENTO", "N", "0",
                       "NÚMERO DE DIAS DE VALIDADE DO ORÇAMENTO"},
    SettingDeclaration{"SEBU_DIAS_ENTREGA_PADRAO", "N", "0",
                       "NÚMERO DE DIAS PADRÃO NO PRAZO DE ENTREGA"},
    SettingDeclaration{"SEBU_MAX_DAY_NEXT_ACTION", "N", "0",
                       "LIMITE MÁXIMO EM DIAS PARA PRÓXIMA AÇÃO NO ORÇAMENTO"},
    SettingDeclaration{"SEBU_MAX_DESCONTO", "N", "0",
                       "DESCONTO MÁXIMO POR ITEM PERMITIDO NO ORÇAMENTO"},
    SettingDeclaration{
        "SEBU_BLOCK_NOVO_DT_PROX_ACAO", "N", "0",
        "IMPEDE CRIAÇÃO DE NOVOS ORÇAMENTOS SE HOUVER DATA DE PRÓXIMA AÇÃO PENDENTE"},
    SettingDeclaration{"SEBU_ALTERAR_POSICAO_FOLLOWUP", "N", "0",
                       "PERMITE ALTERAR REGISTRO DE FOLLOW-UP GERADOS NO MESMO DIA"},
    SettingDeclaration{"SELLER_SHOW_ALL_MOTY", "N", "0",
                       "INDICA SE O ORÇAMENTO/PEDIDO DE VENDA DEVE EXIBIR TODOS OS TIPOS DE "
                       "MOVIMENTO OU SOMENTE OS DE VENDA"},
    SettingDeclaration{"SELLER_PRICE_STANDARD", "N", "0",
                       "FORÇA PREÇO UNITÁRIO COM 2 CASAS DECIMAIS"},
    SettingDeclaration{"SELLER_BLOQ_SEM_DUPL", "N", "0", "IMPEDE VENDA SEM DEFINIÇÃO DE DUPLICATA"},
    SettingDeclaration{
        "VIVI_CONTACT_NO_REFRESH", "N", "0",
        "FAZ COM QUE TELA DE SELEÇÃO DE CONTATOS NÃO ATUALIZE A LISTA AUTOMATICAMENTE AO SE ABRIR"},
    SettingDeclaration{
        "SELLER_SEL_CONTATO_FORMATO", "N", "0",
        "INDICA O FORMATO DE SELEÇÃO DE CONTATOS QUE SERÁ CONSIDERADO NA TELA DE ORÇAMENTO/PEDIDO"},
    // Sales orders.
    SettingDeclaration{
        "DELETE_VIVI_VALIDATE", "S", "0",
        "INDICA SE HAVERÁ NECESSIDADE DE VALIDAÇÃO PELO GERENTE NA EXCLUSÃO DE PEDIDO DE VENDA"},
    SettingDeclaration{
        "EDIT_VIVI_VALIDATE", "S", "0",
        "INDICA SE HAVERÁ NECESSIDADE DE VALIDAÇÃO PELO GERENTE NA EDIÇÃO DE PEDIDO DE VENDA"},
    SettingDeclaration{"VIVI_AUTO_PAGAMENTO", "N", "0",
                       "INDICA SE O SISTEMA DEVE SELECIONAR NO PEDIDO DE VENDA A CONDIÇÃO DE "
                       "PAGAMENTO PADRÃO DO CADASTRO DO CLIENTE"},
    SettingDeclaration{"VIVI_AUTO_TRANSPORTADORA", "N", "0",
                       "INDICA SE O SISTEMA DEVE SELECIONAR NO PEDIDO DE VENDA A TRANSPORTADORA "
                       "PADRÃO DO CADASTRO DO CLIENTE"},
    SettingDeclaration{"VIVI_AUTO_VENDEDOR_1", "N", "0",
                       "INDICA SE O SISTEMA DEVE SELECIONAR NO PEDIDO DE VENDA O VENDEDOR 1 PADRÃO "
                       "DO CADASTRO DO CLIENTE"},
    SettingDeclaration{"VIVI_AUTO_VENDEDOR_1_LOCK", "N", "0",
                       "INDICA SE O VENDEDOR 1 PODE SER ALTERADO OU OBRIGA-SE O DO CADASTRO DE "
                       "CLIENTE (EXCETO CONSUMIDOR)"},
    SettingDeclaration{"VIVI_AUTO_VENDEDOR_2", "N", "0",
                       "INDICA SE O SISTEMA DEVE SELECIONAR NO PEDIDO DE VENDA O VENDEDOR 2 PADRÃO "
                       "DO CADASTRO DO CLIENTE"},
    SettingDeclaration{
        "VIVI_FRETE_CIF_DEFAULT", "S", "0",
        "MANTÉM A MODALIDADE PADRÃO DE FRETE COMO CIF SE ATIVADO E FOB SE DESLIGADO"},
    SettingDeclaration{"VIVI_WARN_BENEF", "N", "0",
                       "INDICA SE SISTEMA DEVE EMITIR AVISO QUANDO O PEDIDO DE VENDA FOR SALVO SEM "
                       "INDICAÇÃO DE BENEFICIÁRIO DO SISTEMA DE PONTUAÇÃO POR VENDAS"},
    SettingDeclaration{"VIVI_FORCAR_TIPO_PAGAMENTO", "N", "0",
                       "TORNA A ESPECIFICAÇÃO DO TIPO DE PAGAMENTO OBRIGATÓRIA NA DEFINIÇÃO DE "
                       "DUPLICATAS DO PEDIDO DE VENDA"},
    SettingDeclaration{"VIVI_EDIT_PROD_DESC", "S", "0",
                       "PERMITE QUE A DESCRIÇÃO DO ITEM SEJA ALTERADA NO ORÇAMENTO"},
    SettingDeclaration{"VIVI_PEDI_CLIE_OBRIG", "S", "0",
                       "OBRIGA O PREENCHIMENTO DO PEDIDO DO CLIENTE NOS ITENS DO PEDIDO DE VENDA"},
    SettingDeclaration{"VIVI_LOCK_DUPLICACAO", "S", "0", "IMPEDE DUPLICAÇÃO DE PEDIDO DE VENDA"},
    SettingDeclaration{"VIVI_MEMO_EMBALAGEM", "S", "",
                       "OBSERVAÇÃO PADRÃO PARA EMBAÇAGEM NO PEDIDO DE VENDA"},
    SettingDeclaration{"VIVI_MEMO_GARANTIA", "S", "",
                       "OBSERVAÇÃO PADRÃO PARA GARANTIA NO PEDIDO DE VENDA"},
    SettingDeclaration{"VIVI_MEMO_ENTREGA", "S", "",
                       "OBSERVAÇÃO PADRÃO PARA DATA DE ENTREGA NO PEDIDO DE VENDA"},
    SettingDeclaration{"VIVI_MEMO_ENTREGA_AUTO", "N", "0",
                       "INDICA SE OBSERVAÇÃO PARA ENTREGA DEVERÁ SER MONTADA AUTOMATICAMENTE"},
    SettingDeclaration{"VIVI_MAX_DESCONTO", "N", "0",
                       "DESCONTO MÁXIMO POR ITEM PERMITIDO NO PEDIDO DE VENDA"},
    SettingDeclaration{"VIVI_REMIND_NO_PROR", "N", "0",
                       "HABILITA GERAÇÃO DE EVENTO FOLLOW-UP COM LEMBRETE EM PEDIDOS QUE POSSUAM "
                       "PRODUTOS SEM ORDEM DE PRODUÇÃO ATRELADA"},
    SettingDeclaration{"VIVI_REMIND_NO_PROR_EMPL", "S", "",
                       "COLABORADOR PARA O QUAL SERÁ DIRFECIONADO O EVENTO DISPARADO PELO "
                       "PARÂMETRO \"VIVI_REMIND_NO_PROR\""},
    SettingDeclaration{"VIVI_PRORROGACAO_LEMBRETE", "N", "0",
                       "MANTÉM MARCADA POR PADRÃO A OPÇÃO QUE PERMITE GERAR DE LEMBRETE QUANDO UM "
                       "ITEM DO PEDIDO RECEBER UM REGISTRO DE PRORROGAÇÃO"},
    SettingDeclaration{
        "VIVI_WARNING_NO_PROR", "N", "0",
        "EMITE AVISOS AO OPERADOR CASO ALGUM PEDIDO DA TELA DE MANUTENÇÃO NÃO POSSUA OP ATRELADA"},
    // Counter sale.
    SettingDeclaration{"SELLPOINT_NOVO_BUSCA", "N", "0",
                       "QUANDO NOVO ORÇAMENTO/PEDIDO FOR ACIONADO, FAZ COM QUE O CADASTRO DE "
                       "CLIENTES SEJA EXIBIDO AUTOMATICAMENTE NA OPÇÃO DE BUSCA"},
    SettingDeclaration{
        "SELLPOINT_SALVAR_NOVO", "N", "0",
        "AO SALVAR PEDIDO DE VENDA, AUTOMATICAMENTE PREPARAR TELA PARA LANÇAR NOVO PEDIDO"},
    SettingDeclaration{"SELLPOINT_BLOCK_DESCONTO", "N", "0", "IMPEDE MANIPULAÇÃO DO PREÇO"},
    SettingDeclaration{"SELLPOINT_BLOCK_TALL", "N", "0",
                       "IMPEDE QUE A CONDIÇÃO DE PAGAMENTO NO FRENTE D ELOJA SEJA ALTERADA"},
    SettingDeclaration{
        "SELLPOINT_FOCO_DESCONTO", "N", "0",
        "FAZ COM QUE O ENTER PULE OS CAMPOS DE DESCONTO, INDO DIRETO PARA O CAMPO DE PREÇO"},
    SettingDeclaration{"SELLPOINT_BUSCA_PRODUTO_LOCK", "N", "0", ""},
    SettingDeclaration{"SELLPOINT_QTDE", "N", "0", "MANTÉM A QUANTIDADE FIXA COM 1,00"},
    SettingDeclaration{"SELLPOINT_TIPO_PAGTO_OBRIG", "N", "0",
                       "OBRIGA PREENCHIMENTO DO TIPO DE PAGAMENTO NO PEDIDO VENDA"},
    SettingDeclaration{
        "ERP_PV_MANUT_SUPRIMIR_TOTAL", "N", "0",
        "SE HABILITADO, FAZ COM QUE A COLUNA DE TOTAL DO PEDIDO SEJA OCULTADA NA MANUTENÇÃO"},
    SettingDeclaration{"SELLPOINT_MAX_DESCONTO", "N", "0",
                       "DESCONTO MÁXIMO POR ITEM PERMITIDO NO FRENTE DE LOJA"},
    SettingDeclaration{"SELLPOINT_DEFAULT_CUTY", "S", "",
                       "TIPO DE CLIENTE PADRÃO PARA O CADASTRO SIMPLIFICADO DE CLIENTES"},
    SettingDeclaration{"SELLPOINT_DEFAULT_TALL", "S", "",
                       "CONDIÇÃO DE PAGAMENTO PADRÃO PARA O CADASTRO SIMPLIFICADO DE CLIENTES"},
    SettingDeclaration{"SELLPOINT_FOCO", "S", "perDET_Produto",
                       "CAMPO QUE RECEBERÁ O FOCO EM NOVOS PEDIDOS NO FRENTE DE LOJA"},
    SettingDeclaration{"SELLPOINT_BUSCA_PRODUTO", "S", "0", ""},
};

}  // namespace

std::span<const SettingDeclaration> registers_sales_settings() { return kSettings; }

}  // namespace voq
