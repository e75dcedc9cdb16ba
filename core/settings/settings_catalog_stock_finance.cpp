#include <array>

#include "core/settings/settings_catalog.h"

namespace voq {
namespace {

// The settings of purchasing, stock, inbound documents, invoicing, service orders and finance.
// Their seed rows are core/schema/016_settings_stock_finance.sql, settings_seed_sql() of this
// table. Switches are "1" or "0"; look-up keys hold a prefix and the record's code (the company
// code alone for BUYO_CAFL_DEFAULT, BUYO_CARR_DEFAULT and BUYO_TALL_DEFAULT).
constexpr std::array kSettings = {
    // Purchase orders and requisitions.
    SettingDeclaration{"BUYO_ALERTA_APROVADORES", "N", "0",
                       "EMITE LEMBRETE PARA OS APROVADORES QUANDO UM PEDIDO ENTRAR NA CONDIÇÃO DE "
                       "\"AGUARDANDO APROVAÇÃO\""},
    SettingDeclaration{
        "BUYO_ALLOW_DOC_EDIT", "N", "0",
        "PERMITE QUE O NÚMERO DO PEDIDO DE COMPRA SEJA EDITADO NA CRIAÇÃO DE UM NOVO PEDIDO"},
    SettingDeclaration{"REQU_BLOCK_EMISSAO", "N", "0",
                       "BLOQUEIA E IMPEDE MANIPULAÇÃO DO CAMPO EMISSÃO DA TELA DE REQUISIÇÃO"},
    SettingDeclaration{
        "BUYO_PROD_ALIA", "N", "0",
        "FAZ COM QUE O ITEM SEJA INSERIDO COM A FANTASIA NO PEDIDO, E NÃO CO A DESCRIÇÃO"},
    SettingDeclaration{"BUYO_FORCE_PV", "N", "0",
                       "OBRIGA AMARRAÇÃO ENTRE ITEM DO PEDIDO DE COMPRA COM ITEM DO PEDIDO DE "
                       "VENDA SE A \"OBS - TIPO\" DO ITEM FOR IGUAL A \"VENDA\""},
    SettingDeclaration{"BUYO_ORDENAR_ITENS", "N", "0",
                       "PERMITE ORDENAR OS ITENS DO PEDIDO CLICANDO SOBRE AS SUAS COLUNAS"},
    SettingDeclaration{"BUYO_MOTY_DEFAULT", "S", "",
                       "TIPO DE MOVIMENTO PADRÃO NO PEDIDO DE COMPRA"},
    SettingDeclaration{"BUYO_ALMX_DEFAULT", "S", "", "ALMOXARIFADO PADRÃO NO PEDIDO DE COMPRA"},
    SettingDeclaration{"BUYO_CAFL_DEFAULT", "S", "",
                       "CONTA FLUXO DE CAIXA PADRÃO NO PEDIDO DE COMPRA"},
    SettingDeclaration{"BUYO_CARR_DEFAULT", "S", "", "TRANSPORTADORA PADRÃO NO PEDIDO DE COMPRA"},
    SettingDeclaration{"BUYO_TALL_DEFAULT", "S", "",
                       "CONDIÇÃO DE PAGAMENTO PADRÃO NO PEDIDO DE COMPRA"},
    // Inbound documents and automatic batches.
    SettingDeclaration{"FIIN_BUYO_VALIDATE", "N", "0",
                       "FORÇA VALIDAÇÃO PELO GERENTE EM CASO DE ENTRADA DE NOTAS COM ITENS "
                       "LANÇADOS SEM PEDIDO DE COMPRAS"},
    SettingDeclaration{"FIIN_UPD_CUSTO_DEFAULT", "N", "0",
                       "TRÁS A OPÇÃO DE ATUALIZAR O CUSTO DE REPOSIÇÃO JÁ MARCADO COMO PADRÃO NA "
                       "TELA DE AUMENTO DE CUSTOS E PREÇOS DA ENTRADA DE NOTA"},
    SettingDeclaration{
        "FIIN_ID_ARQUIVO_NO_DUP", "N", "0",
        "IMPEDE DUPLICAÇÕES NO CAMPO [ID ARQUIVO] DA NOTA SEM QUE HAJA VALIDAÇÃO PELO GERENTE"},
    SettingDeclaration{"FIIN_NO_F6", "N", "0",
                       "IMPEDE O USO DE PRODUTO DESCARTÁVEL NA ENTRADA DE DOCUMENTOS"},
    SettingDeclaration{"FIIN_NO_MANUAL", "N", "0",
                       "IMPEDE O LANÇAMENTO MANUAL PRODUTO NA ENTRADA DE DOCUMENTOS"},
    SettingDeclaration{"FIIN_LOTE_AUTO", "N", "0",
                       "0-NÃO HÁ LOTE AUTOMÁTICO/1-N° NOTA + ANO/2-SIGLA+SEQUENCIA"},
    SettingDeclaration{"FIIN_LOTE_AUTO_SIGLA", "S", "",
                       "PREFIXO USADO NA GERAÇÃO AUTOMÁTICA DE CORRIDAS"},
    // Stock.
    SettingDeclaration{"STOCK_ALMX_APROVACAO", "N", "0",
                       "EXIGE AUTORIZAÇÃO NO DESTINO PARA QUE TRANSAÇÃO DE TRANSFERÊNCIA ENTRE "
                       "ALMOX SEJA EFETIVADA"},
    SettingDeclaration{"ALMX_LOCK_DAYS", "N", "0",
                       "IMPEDE NOVAS TRANSFERÊNCIAS PARTINDO DE ALMOXARIFADO COM RECEBIMENTO "
                       "PENDENTE ACIMA DE X DIAS"},
    SettingDeclaration{"STOCK_LOCK_RETR", "N", "0", "BLOQUEIA MOVIMENTAÇÕES RETROATIVAS DE ESTOQE"},
    SettingDeclaration{"STOCK_AJUSTE_OBS_OBRIG", "N", "0",
                       "OBRIGA PREENCHIMENTO DE OBSERVAÇÕES NO AJUSTE DE ESTOQUE"},
    // Invoicing.
    SettingDeclaration{"SELLER_AUTO_LIB_FAT", "N", "0",
                       "GERA PEDIDO E JÁ LIBERA AUTOMATICAMENE PARA FATURAMENTO"},
    SettingDeclaration{"FATURAMENTO_ISOLAR_ST", "N", "0",
                       "INDICA SE FATURAMENTO DEVE ISOLAR EM UMA PARCELA SEPARADA O VALOR "
                       "CORRESPONDENTE AO ICMS ST."},
    SettingDeclaration{
        "TORE_DOC_TOTAL_PARCELAS", "N", "0",
        "Inserir o total de parcelas na composição do campo \"Documento\" da duplicata a receber."},
    SettingDeclaration{"FAT_FORCE_COD_RESUMIDO", "N", "0",
                       "Coloca o código do produto à frente da descrição e em seu lugar insere o "
                       "código resumido."},
    SettingDeclaration{
        "FAT_ALLOW_QTY_OVER", "N", "0",
        "PERMITE LIBERAR PEDIDOS DE VENDA PARA FATURAMENTO ACIMA DA CAPACIDADE PENDENTE."},
    SettingDeclaration{
        "FAT_NAO_AGRUPAR", "N", "0",
        "PERMITE FATURAR PEDIDO SEM AGRUPAR PRODUTOS IGUAIS, REPETINDO-OS NA NOTA FISCAL."},
    SettingDeclaration{"FAT_CHANGE_SITE", "N", "0",
                       "PERMITE SELEÇÃO DE FILIAL NO ATO DE FATURAMENTO"},
    SettingDeclaration{"FAT_MEMO_REDESPACHO", "N", "0",
                       "LEVA OS DADOS DA TRANSPORTADORA DE REDESPACHO DO PEDIDO PARA AS "
                       "OBSERVAÇÕES DA NOTA FISCAL"},
    SettingDeclaration{"CASH_FLOW_DEFAULT", "S", "",
                       "CONTA FLUXO DE CAIXA PADRÃO PARA AS DUPLICATAS EMITIDAS PELO FATURAMENTO"},
    SettingDeclaration{
        "FATURAMENTO_ISOLAR_ST_CAFL_PKEY", "S", "",
        "INDICA A CONTA FLUXO DE CAIXA PARA O TÍTULO QUE FOI GERADO ISOLANDO O ICMS ST."},
    SettingDeclaration{
        "FATURAMENTO_ISOLAR_ST_DIAS_VENCTO", "N", "0",
        "INDICA O NÚMERO DE DIAS PARA O VENCIMENTO DO TÍTULO QUE FOI GERADO ISOLANDO O ICMS ST."},
    SettingDeclaration{"FATURAMENTO_PARCELA_MINIMA", "N", "0",
                       "INDICA O VALOR MÍNIMO DE PARCELA PARA FATURAMENTO NO PEDIDO DE VENDA."},
    SettingDeclaration{"ALMX_DEFA_INCLUSAO_MANUAL_NF", "S", "",
                       "Almoxarifado padrão na tela de Inclusão Manual de Nota Fiscal"},
    // Service orders. The SMS text is free text, so it is typed "S".
    SettingDeclaration{"OS_LOCK_REGI_DATE", "N", "0",
                       "IMPEDE QUE A DATA DE EMISSÃO DA OS SEJA MANIPULADA PELO USUÁRIO."},
    SettingDeclaration{"OS_TIPO_DEFEITO_OBRIGATORIO", "N", "0",
                       "TORNA O CAMPO DE TIPO DE DEFEITO OBRIGATÓRIO."},
    SettingDeclaration{"OS_CAUSA_DEFEITO_OBRIGATORIO", "N", "0",
                       "TORNA O CAMPO DE CAUSA DE DEFEITO OBRIGATÓRIO."},
    SettingDeclaration{"OS_CAFL_RECEBER", "S", "",
                       "CONTA FLUXO DE CAIXA PARA O TÍTULO  RECEBER GERADO VIA OS."},
    SettingDeclaration{"OS_LOCK_CLOSE_DATE", "N", "0",
                       "EXIGE SENHA PARA ALTERAÇÃO DA DATA DE CONCLUSÃO DA OS."},
    SettingDeclaration{"OS_PREV_ATEND_OBRIGATORIO", "N", "0",
                       "TORNA O CAMPO DE PREVISÃO DE ATENDIMENTO OBRIGATÓRIO."},
    SettingDeclaration{"OS_PERG_RESP_TODOS_OBRIG", "N", "0",
                       "TORNA OBRIGATÓRIO PREENCHER TODAS AS PERGUNTAS E RESPOSTAS."},
    SettingDeclaration{"SMS_OSER_NOVO", "S", "", "MENSAGEM SMS GERADA NO LANÇAMENTO DA OS"},
    // Finance: default movement types, card payment type, cash-flow accounts, returned cheques.
    SettingDeclaration{"FINA_MOFI_BAIXA_BANCO", "S", "", "."},
    SettingDeclaration{"FINA_MOFI_BAIXA_SEM_BANCO", "S", "", "."},
    SettingDeclaration{"FINA_MOFI_DESCONTO", "S", "", "."},
    SettingDeclaration{"FINA_MOFI_JUROS", "S", "", "."},
    SettingDeclaration{"FINA_MOFI_MULTA", "S", "", "."},
    SettingDeclaration{"FINA_BAIXA_CARTAO", "S", "", "."},
    SettingDeclaration{"FINA_DEVO_CHEQUE_CAFL_TOPA", "S", "", "."},
    SettingDeclaration{"FINA_DEVO_CHEQUE_CAFL_TORE", "S", "", "."},
    SettingDeclaration{"FINA_DEVO_CHEQUE_POSI", "S", "", "."},
    SettingDeclaration{"CASH_FLOW_DEFAULT_TOPA", "S", "", "."},
    SettingDeclaration{"VIVI_CAFL_PARTICIPANTE_DEF", "S", "", "."},
    SettingDeclaration{"FINA_CAFL_JUROS_AVULSO", "S", "", "."},
    SettingDeclaration{"FINA_CAFL_MULTA_AVULSO", "S", "", "."},
    // Finance: accounting accounts and history codes.
    SettingDeclaration{"FINA_PAGAR_CONTA_DEBITO_DEFAULT", "S", "", ""},
    SettingDeclaration{"FINA_PAGAR_CONTA_DEBITO_MULTA", "S", "", ""},
    SettingDeclaration{"FINA_PAGAR_CONTA_DEBITO_JUROS", "S", "", ""},
    SettingDeclaration{"FINA_PAGAR_CONTA_CREDITO_DESCONTO", "S", "", ""},
    SettingDeclaration{"FINA_PAGAR_HIST_DEBITO_DEFAULT", "S", "", ""},
    SettingDeclaration{"FINA_PAGAR_HIST_DEBITO_MULTA", "S", "", ""},
    SettingDeclaration{"FINA_PAGAR_HIST_DEBITO_JUROS", "S", "", ""},
    SettingDeclaration{"FINA_PAGAR_HIST_CREDITO_DESCONTO", "S", "", ""},
    SettingDeclaration{"FINA_RECEBER_CONTA_CREDITO_DEFAULT", "S", "", ""},
    SettingDeclaration{"FINA_RECEBER_CONTA_CREDITO_MULTA", "S", "", ""},
    SettingDeclaration{"FINA_RECEBER_CONTA_CREDITO_JUROS", "S", "", ""},
    SettingDeclaration{"FINA_RECEBER_HIST_CREDITO_DEFAULT", "S", "", ""},
    SettingDeclaration{"FINA_RECEBER_HIST_CREDITO_MULTA", "S", "", ""},
    SettingDeclaration{"FINA_RECEBER_HIST_CREDITO_JUROS", "S", "", ""},
    SettingDeclaration{"FINA_HIST_TRANSF", "S", "", ""},
};

}  // namespace

std::span<const SettingDeclaration> stock_finance_settings() { return kSettings; }

}  // namespace voq
