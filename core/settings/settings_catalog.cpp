/*
 * Holds the declared settings as constant tables and joins the two tables here with two further
 * groups into one catalogue, which serves both the look-up of a declaration by key and the SQL
 * text that seeds the settings table. The joined catalogue is built once, on first use, and only
 * read afterwards, so the spans and pointers handed out refer to storage shared by every caller.
 * The order of the groups carries through: it decides which declaration a look-up meets first and
 * the order of the seeded rows. No database is touched here: the seed comes back as text, and
 * running or storing it is the caller's part.
 */
#include "core/settings/settings_catalog.h"

#include <array>
#include <vector>

#include "platform/db/literal.h"
#include "platform/vb/strings.h"

namespace voq {
namespace {

// Keep keys in the callers' spelling; the seed rows in core/schema/002_settings_errors.sql
// are settings_seed_sql() of this table (core_tests fails when they drift apart).
constexpr std::array kCatalog = {
    // Session and diagnostics.
    SettingDeclaration{"ERP_TRACELOG_TRANSACTION", "N", "0",
                       "REGISTRAR AS TRANSAÇÕES NO LOG DE RASTREAMENTO (1 = SIM)"},
    SettingDeclaration{"ERP_TRACELOG_TSQL", "N", "0",
                       "REGISTRAR OS COMANDOS SQL NO LOG DE RASTREAMENTO (1 = SIM)"},
    SettingDeclaration{
        "ERP_LOCK_TIMEOUT_SEGUNDOS", "N", "20",
        "TEMPO MÁXIMO DE ESPERA POR UM REGISTRO EM USO POR OUTRA ESTAÇÃO (SEGUNDOS)"},
    SettingDeclaration{"ESTOQUE_MODO_NUM_SERIE", "N", "0",
                       "CONTROLE DE ESTOQUE POR NÚMERO DE SÉRIE (1 = SIM)"},
    // Reports and companion programs.
    SettingDeclaration{"Report_Directory", "S", "",
                       "LOCAL ONDE OS ARQUIVOS DE RELATÓRIO DO SISTEMA ESTÃO ARMAZENAD"},
    SettingDeclaration{"NFE_MODULE", "S", "", "PROGRAMA DO MÓDULO DE NF-E"},
    SettingDeclaration{"MOZILLA_THUNDERBIRD", "S", "",
                       "LOCAL DO ARQUIVO THUNDERBIRD.EXE PARA INTEGRAÇÃO NO ENVIO DE E-MAILS"},
    SettingDeclaration{"ERP_SP_INTERCEPTACAO_FLUXO_SELL_ORDER_BUDGET_PRINT", "S", "",
                       "PROCEDIMENTO DE INTERCEPTAÇÃO DA IMPRESSÃO DE ORÇAMENTOS"},
    // Searches and filters.
    SettingDeclaration{"SEARCH_PRODUCT_TOP", "N", "1",
                       "QTDE DE REGISTROS QUE SERÃO RETORNADOS POR PADRÃO NA TELA DE BUSCA DE "
                       "PRODUTOS E SERVIÇOS"},
    SettingDeclaration{"SERIE_NOT_SHOW_ALL", "N", "0",
                       "NÃO EXIBE A OPÇÃO <TODOS> NOS FILTROS DE SÉRIE FISCAL"},
    // Price lists: names of the ten numbered lists, and which of them are inactive.
    SettingDeclaration{"PRICE_1_NAME", "S", "", "NOME DA LISTA DE PREÇO 1"},
    SettingDeclaration{"PRICE_2_NAME", "S", "", "NOME DA LISTA DE PREÇO 2"},
    SettingDeclaration{"PRICE_3_NAME", "S", "", "NOME DA LISTA DE PREÇO 3"},
    SettingDeclaration{"PRICE_4_NAME", "S", "", "NOME DA LISTA DE PREÇO 4"},
    SettingDeclaration{"PRICE_5_NAME", "S", "", "NOME DA LISTA DE PREÇO 5"},
    SettingDeclaration{"PRICE_6_NAME", "S", "", "NOME DA LISTA DE PREÇO 6"},
    SettingDeclaration{"PRICE_7_NAME", "S", "", "NOME DA LISTA DE PREÇO 7"},
    SettingDeclaration{"PRICE_8_NAME", "S", "", "NOME DA LISTA DE PREÇO 8"},
    SettingDeclaration{"PRICE_9_NAME", "S", "", "NOME DA LISTA DE PREÇO 9"},
    SettingDeclaration{"PRICE_10_NAME", "S", "", "NOME DA LISTA DE PREÇO 10"},
    SettingDeclaration{"LISTA_PRECO_02_INATIVO", "N", "0", "INATIVA LISTA DE PREÇO 02"},
    SettingDeclaration{"LISTA_PRECO_03_INATIVO", "N", "0", "INATIVA LISTA DE PREÇO 03"},
    SettingDeclaration{"LISTA_PRECO_04_INATIVO", "N", "0", "INATIVA LISTA DE PREÇO 04"},
    SettingDeclaration{"LISTA_PRECO_05_INATIVO", "N", "0", "INATIVA LISTA DE PREÇO 05"},
    SettingDeclaration{"LISTA_PRECO_06_INATIVO", "N", "0", "INATIVA LISTA DE PREÇO 06"},
    SettingDeclaration{"LISTA_PRECO_07_INATIVO", "N", "0", "INATIVA LISTA DE PREÇO 07"},
    SettingDeclaration{"LISTA_PRECO_08_INATIVO", "N", "0", "INATIVA LISTA DE PREÇO 08"},
    SettingDeclaration{"LISTA_PRECO_09_INATIVO", "N", "0", "INATIVA LISTA DE PREÇO 09"},
    SettingDeclaration{"LISTA_PRECO_10_INATIVO", "N", "0", "INATIVA LISTA DE PREÇO 10"},
    // The profitability job of the customer batch mode.
    SettingDeclaration{"QUENDA_RENTAB_JUROS", "N", "0", "RENTABILIDADE: JUROS AO MÊS (%)"},
    SettingDeclaration{"QUENDA_RENTAB_ENCARGOS", "N", "0",
                       "RENTABILIDADE: ENCARGOS DOS PEDIDOS SOB ENCOMENDA (%)"},
    SettingDeclaration{"QUENDA_RENTAB_ENCARGOS_SHOW_ROOM", "N", "0",
                       "RENTABILIDADE: ENCARGOS DAS ENTREGAS DE PRONTA ENTREGA (%)"},
    // The Fornavium pallet returns: the value of one pallet on a receivable.
    SettingDeclaration{"FORNAVIUM_VALOR_PALETE", "N", "0", "FORNAVIUM: VALOR DE UM PALETE"},
    // The matrix order print's sister catalog (empty: by the installation's rule).
    SettingDeclaration{"PEDIDO_MATRICIAL_BANCO_BB", "S", "",
                       "PEDIDO MATRICIAL: BANCO DE DADOS IRMÃO (VAZIO: PELA REGRA DA INSTALAÇÃO)"},
    // The Quenda delivery-date confirmation.
    SettingDeclaration{"QUENDA_EMAIL_COMPRAS", "S", "compras@quenda.com.br",
                       "CAIXA DE E-MAIL DO SETOR DE COMPRAS AVISADA DOS PRAZOS DE ENTREGA "
                       "MENORES QUE OS DO FORNECEDOR"},
};

// Settings declared after the first seed; each is seeded by a file of its own
// (core/schema/017_* onwards), so an installed database gets it too.
constexpr std::array kAdded = {
    // The import of table packages: "1" keeps the prices of products that already exist.
    SettingDeclaration{"TRANSFER_PRODUTO_NO_PRICE", "N", "",
                       "NÃO ATUALIZAR OS PREÇOS DOS PRODUTOS JÁ EXISTENTES AO RECEBER DADOS DE "
                       "OUTRO SITE (1 = SIM)"},
    // The main window's reminder timer: "1" shows no reminder (the session is still stamped).
    SettingDeclaration{"CRM_ALERT_DISABLE", "N", "0",
                       "NÃO EXIBIR OS LEMBRETES DO CRM NA JANELA PRINCIPAL (1 = SIM)"},
    // The default movement types of sales orders and budgets: a `moty_pkey` or empty, written
    // by the movement type register without a description.
    SettingDeclaration{"VIVI_MOTY_DEFAULT", "S", "", ""},
    SettingDeclaration{"SEBU_MOTY_DEFAULT", "S", "", ""},
    // Seeded by core/schema/020_settings_customer_goals.sql.
    SettingDeclaration{"CUSTOMER_META_1_NOME", "S", "META 1",
                       "Nomenclatura para a meta 1 de faturamento por cliente"},
    SettingDeclaration{"CUSTOMER_META_2_NOME", "S", "META 2",
                       "Nomenclatura para a meta 2 de faturamento por cliente"},
    SettingDeclaration{"CUSTOMER_META_3_NOME", "S", "META 3",
                       "Nomenclatura para a meta 3 de faturamento por cliente"},
    SettingDeclaration{"CUSTOMER_META_4_NOME", "S", "META 4",
                       "Nomenclatura para a meta 4 de faturamento por cliente"},
    SettingDeclaration{"CUSTOMER_META_5_NOME", "S", "META 5",
                       "Nomenclatura para a meta 5 de faturamento por cliente"},
    SettingDeclaration{"CUSTOMER_META_6_NOME", "S", "META 6",
                       "Nomenclatura para a meta 6 de faturamento por cliente"},
    SettingDeclaration{"CUSTOMER_META_7_NOME", "S", "META 7",
                       "Nomenclatura para a meta 7 de faturamento por cliente"},
    SettingDeclaration{"CUSTOMER_META_8_NOME", "S", "META 8",
                       "Nomenclatura para a meta 8 de faturamento por cliente"},
    SettingDeclaration{"CUSTOMER_META_9_NOME", "S", "META 9",
                       "Nomenclatura para a meta 9 de faturamento por cliente"},
    SettingDeclaration{"CUSTOMER_META_10_NOME", "S", "META 10",
                       "Nomenclatura para a meta 10 de faturamento por cliente"},
    // Seeded by core/schema/023_settings_carriers_sellers.sql.
    SettingDeclaration{"MASK_DOCU_01_ENTERPRISE", "S", "",
                       "Máscara do primeiro documento (CNPJ) da pessoa jurídica"},
    SettingDeclaration{"MASK_DOCU_02_ENTERPRISE", "S", "",
                       "Máscara do segundo documento (IE) da pessoa jurídica"},
    SettingDeclaration{"MASK_DOCU_01_PERSON", "S", "",
                       "Máscara do primeiro documento (CPF) da pessoa física"},
    SettingDeclaration{"MASK_DOCU_02_PERSON", "S", "",
                       "Máscara do segundo documento da pessoa física"},
    SettingDeclaration{"SELLER_META_1_NOME", "S", "",
                       "Nomenclatura para a meta 1 de vendas por vendedor"},
    SettingDeclaration{"SELLER_META_2_NOME", "S", "",
                       "Nomenclatura para a meta 2 de vendas por vendedor"},
    SettingDeclaration{"SELLER_META_3_NOME", "S", "",
                       "Nomenclatura para a meta 3 de vendas por vendedor"},
    // Seeded by core/schema/026_settings_customer_card_lookups.sql.
    SettingDeclaration{"ERP_CAD_CLI_BUSCA_CEP_OBRG", "S", "",
                       "Endereço, bairro e UF do cliente somente pela pesquisa de CEP (1 = sim)"},
    // Seeded by core/schema/027_settings_customer_card.sql.
    SettingDeclaration{
        "ERP_CLI_TC_SENHA", "S", "0",
        "Exige autorização para alterar o tipo de um cliente já cadastrado (1 = sim)"},
    SettingDeclaration{"ERP_CULT_DOC01_PF_LABEL", "S",
                       "CPF:", "Legenda do primeiro documento do cliente pessoa física"},
    SettingDeclaration{"ERP_CULT_DOC02_PF_LABEL", "S",
                       "RG:", "Legenda do segundo documento do cliente pessoa física"},
    SettingDeclaration{"ERP_CULT_DOC01_PJ_LABEL", "S",
                       "CNPJ:", "Legenda do primeiro documento do cliente pessoa jurídica"},
    SettingDeclaration{"ERP_CULT_DOC02_PJ_LABEL", "S",
                       "IE:", "Legenda do segundo documento do cliente pessoa jurídica"},
    // Seeded by core/schema/031_settings_suppliers.sql.
    SettingDeclaration{"DIST_CRITICIDADE_1", "S", "ALTA",
                       "Descrição da criticidade 1 dos fornecedores"},
    SettingDeclaration{"DIST_CRITICIDADE_2", "S", "MÉDIA",
                       "Descrição da criticidade 2 dos fornecedores"},
    SettingDeclaration{"DIST_CRITICIDADE_3", "S", "BAIXA",
                       "Descrição da criticidade 3 dos fornecedores"},
    // Seeded by core/schema/036_settings_product_class.sql.
    SettingDeclaration{"ERP_GRADE_UPT_PRECO", "S", "",
                       "Ao atualizar a grade, copiar o preço de venda e a margem do produto pai "
                       "para os filhos (1 = Sim)"},
    SettingDeclaration{"EXTIN_N1", "S", "",
                       "Operação de Assistência Técnica/Manutenção Nível 1 de extintores"},
    SettingDeclaration{"EXTIN_N2", "S", "", "Operação de Manutenção Nível 2 de extintores"},
    SettingDeclaration{"EXTIN_N2X", "S", "",
                       "Operação de Assistência Técnica/Pintura de extintores"},
    SettingDeclaration{"EXTIN_N3", "S", "",
                       "Operação de Assistência Técnica/Pintura/Teste de extintores"},
    SettingDeclaration{"EXTIN_N1_IT", "S", "", "Operação de Inspeção Técnica de extintores"},
    SettingDeclaration{"EXTIN_N2_GRT", "S", "", "Operação de Garantia N2 de extintores"},
    // Seeded by core/schema/037_settings_item_taxes.sql.
    SettingDeclaration{"ERP_ADD_DA_BASE_PIS_COFINS", "S", "0", ""},
    SettingDeclaration{"ERP_ADD_FCPST_BASE_PIS_COFINS", "S", "0", ""},
    SettingDeclaration{"ERP_NOT_ICMS_BASE_PIS_COFINS", "S", "0", ""},
    // Seeded by core/schema/038_settings_note_procedures.sql.
    SettingDeclaration{"ZPT_DUPLICAR_NF_FATURAMENTO", "S", "0", ""},
    SettingDeclaration{"ZPT_MASCARA_AUTOMATICA", "S", "0", ""},
    // Seeded by core/schema/034_settings_stock_cancellation.sql.
    SettingDeclaration{
        "ERP_FIIN_DROP_TOPA", "S", "",
        "Exclui os títulos a pagar da nota fiscal de entrada ao excluí-la (1 = sim)"},
    // Seeded by core/schema/041_settings_product_card_codes.sql.
    SettingDeclaration{
        "PROD_GTIN_AJUDA_URL", "S", "",
        "Endereço do documento de ajuda sobre o GTIN aberto pelo cadastro de produtos"},
    // Seeded by core/schema/045_settings_saved_document_recalculation.sql.
    SettingDeclaration{"ERP_NFE_XML_RT", "S", "0",
                       "NF-e emitida com o grupo IBS/CBS da reforma tributária (1 = sim)"},
    SettingDeclaration{"NFE_MODO_OPERACAO", "S", "2",
                       "Ambiente da NF-e: 1 produção, 2 homologação"},
    // Seeded by core/schema/046_settings_card_fee_payables.sql.
    SettingDeclaration{"SELLER_CODFIN_EMISSAO", "S", "", ""},
    // Seeded by core/schema/053_settings_inbound_issue_code.sql.
    SettingDeclaration{"SELLER_CODFIN_EMISSAO_TOPA", "S", "",
                       "CÓDIGO FINANCEIRO DE EMISSÃO DOS TÍTULOS A PAGAR DAS NOTAS DE ENTRADA"},
    // Seeded by core/schema/054_settings_criticality.sql.
    SettingDeclaration{
        "CRITICIDADE_SALDO_EM_PRODUCAO", "N", "0",
        "CRITICIDADE DE REPOSIÇÃO: EXIBIR O SALDO DISPONÍVEL + EM PRODUÇÃO (1 = SIM)"},
    // Seeded by registers/schema/480_settings_lookup_services.sql.
    SettingDeclaration{"CONECTOR_CEP_URL", "S", "https://viacep.com.br/ws/{CEP}/json/",
                       "ENDEREÇO DO SERVIÇO DE CONSULTA DE CEP ({CEP} = OS 8 DÍGITOS)"},
    SettingDeclaration{"CONECTOR_CNPJ_URL", "S", "https://brasilapi.com.br/api/cnpj/v1/{CNPJ}",
                       "ENDEREÇO DO SERVIÇO DE CONSULTA DE CNPJ ({CNPJ} = OS 14 DÍGITOS)"},
    SettingDeclaration{"CONECTOR_CONSULTA_TIMEOUT", "N", "15",
                       "TEMPO MÁXIMO DAS CONSULTAS DE CEP E CNPJ, EM SEGUNDOS"},
    SettingDeclaration{
        "CONECTOR_CONSULTA_CA", "S", "",
        "ARQUIVO DAS AUTORIDADES CERTIFICADORAS DAS CONSULTAS (VAZIO = AS DO SISTEMA)"},
    // Seeded by finance/schema/181_settings_cheque_port.sql.
    SettingDeclaration{"CHEQUE_PORT", "S", "", "PORTA OU CAMINHO DA IMPRESSORA DE CHEQUES"},
    // Seeded by finance/schema/292_relato.sql and 294_technical_reserve.sql.
    SettingDeclaration{"RELATO_SERASA_FILIAL", "S", "001",
                       "FILIAL DOS TÍTULOS ENVIADOS NO RELATO SERASA"},
    SettingDeclaration{"RELATO_SERASA_DATA_INICIO", "S", "2016-11-01",
                       "DATA A PARTIR DA QUAL OS TÍTULOS ENTRAM NO RELATO SERASA"},
    SettingDeclaration{"QUENDA_RT_CAFL", "S", "010010120",
                       "CONTA FLUXO DE CAIXA DOS TÍTULOS A RECEBER DA RESERVA TÉCNICA"},
    // Seeded by finance/schema/190_title_console.sql.
    SettingDeclaration{"FINANCE_TOPAY_ALERT", "N", "",
                       "VALOR DIÁRIO A PAGAR ACIMA DO QUAL A MANUTENÇÃO DE TÍTULOS ALERTA"},
    SettingDeclaration{"ERP_FIN_LOCK_UPDT_RENEG", "S", "0",
                       "BLOQUEAR ALTERAÇÃO E EXCLUSÃO DE TÍTULOS RENEGOCIADOS"},
    SettingDeclaration{"QUENDA_FINA_RESTR_CAFL", "S", "",
                       "CONTAS FLUXO DE CAIXA RESTRITAS NA MANUTENÇÃO DE TÍTULOS"},
    // Seeded by finance/schema/200_bank_accounts.sql.
    SettingDeclaration{"FINA_BANCO_SEMPRE_CONCILIADO", "S", "0",
                       "MOVIMENTOS BANCÁRIOS SEMPRE COMPENSADOS NA DATA PROPOSTA (1 = sim)"},
    // Seeded by finance/schema/300_bank_file_exchange.sql.
    SettingDeclaration{"CNAB_MOFI_BAIXA", "S", "",
                       "MOVIMENTO DE BAIXA DOS TÍTULOS DOS ARQUIVOS DE RETORNO", "FINANCE"},
    SettingDeclaration{"CNAB_MOFI_JUROS", "S", "",
                       "MOVIMENTO DE JUROS DOS TÍTULOS DOS ARQUIVOS DE RETORNO", "FINANCE"},
    SettingDeclaration{"CNAB_MOFI_MULTA", "S", "",
                       "MOVIMENTO DE MULTA DOS TÍTULOS DOS ARQUIVOS DE RETORNO", "FINANCE"},
    SettingDeclaration{"CNAB_SEQU_COMPARTILHADO", "S", "0",
                       "SEQUÊNCIA ÚNICA DE ARQUIVOS CNAB PARA TODAS AS CONTAS (1 = sim)",
                       "FINANCE"},
    // Seeded by finance/schema/210_reconciliation.sql.
    SettingDeclaration{"FINA_EXTRATO_GRUPO_RESTRITO", "S", "",
                       "GRUPO DE USUÁRIOS QUE VÊ NO EXTRATO SOMENTE AS CONTAS DO BANCO 01000 "
                       "(PALUNDOREX)"},
    // Seeded by finance/schema/211_cash_flow_work.sql.
    SettingDeclaration{"FLUXO_CAIXA_BANCO_FOLHA", "S", "RUVO",
                       "BANCO DE DADOS CUJO FLUXO DE CAIXA POR CENTRO DE CUSTO INCLUI A FOLHA DE"
                       " PAGAMENTO E O FGTS"},
    // Seeded by core/schema/050_settings_difal_memo.sql.
    SettingDeclaration{"MEMO_DIFAL_LIMINAR_SIMPLES", "S", "",
                       "Observação do DIFAL das filiais do Simples Nacional"},
    // Seeded by sales/schema/071_settings_sell_orders.sql.
    SettingDeclaration{"VIVI_ALMX_PADRAO", "S", "11111111-1111-1111-1111-111111111111",
                       "Almoxarifado dos itens de pedido de venda gravados sem almoxarifado"},
    SettingDeclaration{"PCP_VIVI_DEFAULT_ALMX_MP", "S", "",
                       "Almoxarifado de matéria-prima das OPs geradas por pedido de venda"},
    SettingDeclaration{"PCP_VIVI_DEFAULT_ALMX_PA", "S", "",
                       "Almoxarifado de produto acabado das OPs geradas por pedido de venda"},
    SettingDeclaration{"PCP_VIVI_DEFAULT_ALMX_WIP", "S", "",
                       "Almoxarifado de processo das OPs geradas por pedido de venda"},
    SettingDeclaration{"PCP_VALORIZACAO_VIVI", "S", "",
                       "Valorização das OPs geradas por pedido de venda (M = custo médio)"},
    SettingDeclaration{"ERP_OP_VIVI_AUTO_SHOW_OPT", "S", "",
                       "Pede os detalhes das OPs geradas ao salvar o pedido de venda (1 = sim)"},
    SettingDeclaration{"RELEASE_VIVI_VALIDATE", "S", "",
                       "Liberar o pedido para faturamento exige autorização (1 = sim)"},
    SettingDeclaration{"ERP_FAT_BLOCK_LIB_STD", "S", "",
                       "Bloqueia a liberação simples de pedido para faturamento (1 = sim)"},
    SettingDeclaration{"TEMP_ZIROK_LIBERAR_PV", "S", "",
                       "A liberação de pedido é feita pelo programa conector (1 = sim)"},
    SettingDeclaration{"ERP_PRINT_LIB_SEPARACAO", "S", "",
                       "Oferece a impressão do pedido de separação após a liberação (1 = sim)"},
    SettingDeclaration{"ERP_PV_VALIDAR_CANC", "S", "",
                       "Cancelar pedido de venda exige autorização (1 = sim)"},
    SettingDeclaration{"VIVI_CANCELAMENTO_ZERAR", "S", "",
                       "O cancelamento zera os itens de pedido nunca faturados (1 = sim)"},
    SettingDeclaration{"VIVI_AVISO_NOVO_PEDIDO_BANCO", "S", "RUVO",
                       "Banco de dados em que o aviso de novo pedido é gerado"},
    SettingDeclaration{"VIVI_AVISO_NOVO_PEDIDO_CLIENTE", "S", "01000307",
                       "Cliente cujos novos pedidos geram o aviso"},
    SettingDeclaration{"VIVI_AVISO_NOVO_PEDIDO_MOTY", "S", "010123,010119",
                       "Tipos de movimento (separados por vírgula) dos pedidos avisados"},
    SettingDeclaration{"VIVI_AVISO_NOVO_PEDIDO_EMPL", "S", "010011000471",
                       "Funcionário responsável pelo aviso de novo pedido"},
    SettingDeclaration{"VIVI_AVISO_NOVO_PEDIDO_PARTICIPANTES", "S", "010010000003,010011000789",
                       "Funcionários (separados por vírgula) participantes do aviso"},
    SettingDeclaration{
        "VIVI_RT_CONTA_BANCO", "S", "010001",
        "Conta bancária da baixa da reserva técnica contra o desconto do pedido de venda"},
    SettingDeclaration{
        "VIVI_RT_CODIGO_FINANCEIRO", "S", "010005",
        "Código financeiro da baixa da reserva técnica contra o desconto do pedido de venda"},
    // Seeded by invoicing/schema/220_viewer_header.sql.
    SettingDeclaration{"NF_LOTES_ESTACAO_MANUTENCAO", "S", "",
                       "Estação de manutenção que vê os ajustes de lotes da nota fiscal"},
    SettingDeclaration{"NF_LOTES_BANCO_CLIENTE", "S", "",
                       "Banco de dados em que os ajustes de lotes da nota fiscal aparecem"},
    // Seeded by sales/schema/202_direct_sale_products.sql.
    SettingDeclaration{"ERP_PRDESCTV_KEY_PREFIX", "S", "##",
                       "Prefixo (2 caracteres) da chave de um novo Produto Descartável"},
    SettingDeclaration{"PROD_DESCARTAVEL_FAL3", "S", "",
                       "Família de nível 3 de um novo Produto Descartável (vazio: 01999999)"},
    SettingDeclaration{"FACTORY_DEFAULT", "S", "",
                       "Fabricante padrão (chave) de um novo Produto Descartável"},
    // Seeded by security/schema/005_password_length.sql.
    SettingDeclaration{"SEGURANCA_SENHA_TAMANHO_MINIMO", "N", "8",
                       "Tamanho mínimo da senha (caracteres)"},
    // Seeded by fiscal/schema/500_settings_nfe_xml.sql.
    SettingDeclaration{"NFE_XSD_PATH", "S", "",
                       "Pasta dos esquemas da NF-e (vazio: os instalados com o programa)"},
    SettingDeclaration{"NFE_RESP_TEC_CNPJ", "S", "",
                       "CNPJ do responsável técnico pelo sistema emissor da NF-e"},
    SettingDeclaration{"NFE_RESP_TEC_CONTATO", "S", "",
                       "Nome do contato do responsável técnico da NF-e"},
    SettingDeclaration{"NFE_RESP_TEC_EMAIL", "S", "", "E-mail do responsável técnico da NF-e"},
    SettingDeclaration{"NFE_RESP_TEC_FONE", "S", "", "Telefone do responsável técnico da NF-e"},
    // Seeded by fiscal/schema/521_settings_nfe_transmission.sql.
    SettingDeclaration{"NFE_CERT_A1_ARQUIVO", "S", "",
                       "Arquivo do certificado digital A1 (PKCS#12, .pfx) da filial"},
    SettingDeclaration{"NFE_CERT_A1_SENHA", "S", "",
                       "Senha do certificado digital A1 (guardada cifrada)"},
    SettingDeclaration{"NFE_CSC_ID", "S", "",
                       "Identificador do CSC da NFC-e (código de segurança do contribuinte)"},
    SettingDeclaration{"NFE_CSC_TOKEN", "S", "", "CSC da NFC-e (guardado cifrado)"},
    SettingDeclaration{
        "NFE_WS_CA_ARQUIVO", "S", "",
        "Arquivo das autoridades certificadoras dos servidores da SEFAZ (vazio: as do sistema)"},
    SettingDeclaration{"NFE_WS_TIMEOUT", "N", "60",
                       "Tempo máximo de espera pela resposta da SEFAZ (segundos)"},
    SettingDeclaration{"NFE_ENVIO_SINCRONO", "S", "1",
                       "Envio da NF-e com resposta síncrona (1 = sim, 0 = por recibo)"},
    SettingDeclaration{
        "NFE_WS_CONSULTAS_RECIBO", "N", "3",
        "Consultas ao recibo de um lote enviado por recibo antes de deixá-lo pendente"},
    // Seeded by fiscal/schema/536_settings_trusted_roots.sql.
    SettingDeclaration{"NFE_ICP_RAIZES_PATH", "S", "",
                       "Pasta dos certificados raiz e das autoridades certificadoras da "
                       "ICP-Brasil que provam a assinatura das NF-e e CT-e de fornecedores"},
    // Seeded by production/schema/770_confection.sql.
    SettingDeclaration{"PRODUCT_MOUNT_FACTORY", "S", "",
                       "Fabricante (chave) dos produtos confeccionados e montados"},
    SettingDeclaration{"CONFEC_DESC_TECN_OBRIG_FACT", "S", "",
                       "Fabricantes (chaves seguidas de |) cujos produtos base exigem a descrição "
                       "técnica da confecção"},
    SettingDeclaration{"STOCK_CONFEC_ENTR_MOVI_TYPE", "S", "",
                       "Tipo de movimento (chave) da entrada do produto confeccionado"},
    SettingDeclaration{"STOCK_CONFEC_SAIDA_MOVI_TYPE", "S", "",
                       "Tipo de movimento (chave) da saída dos insumos da confecção"},
    SettingDeclaration{"STOCK_MOUNT_ENTR_MOVI_TYPE", "S", "",
                       "Tipo de movimento (chave) da entrada do produto montado"},
    SettingDeclaration{"STOCK_MOUNT_SAIDA_MOVI_TYPE", "S", "",
                       "Tipo de movimento (chave) da saída dos insumos da montagem"},
    // Seeded by production/schema/780_industrialization.sql.
    SettingDeclaration{
        "INDU_IN_MOTY_FKEY", "S", "",
        "Tipo de movimento (chave) do retorno das mercadorias enviadas para industrialização"},
    // Seeded by custom/schema/012_quenda_summary.sql.
    SettingDeclaration{"SEBU_FILTRO_BUPO_DEFAULT", "S", "",
                       "POSIÇÃO DE ORÇAMENTO SELECIONADA AO ABRIR O RESUMO DE VENDAS"},
    // Seeded by custom/schema/062_settings_kardex_last_cost.sql.
    SettingDeclaration{"TROSKANE_MOTY_ULT_CUSTO_KARDEX", "S", "",
                       "TIPOS DE MOVIMENTO (CHAVES SEPARADAS POR |) DAS ENTRADAS DO KARDEX QUE DÃO "
                       "O ÚLTIMO CUSTO"},
    // Seeded by core/schema/064_settings_import_limit.sql.
    SettingDeclaration{"ARQUIVO_IMPORTACAO_LIMITE_MB", "N", "32",
                       "Tamanho máximo (MB) de um arquivo importado: retornos e extratos "
                       "bancários, contagens, ajustes, CSV, XML e pacotes de tabelas"},
    // Seeded by finance/schema/313_settings_return_checks.sql.
    SettingDeclaration{"CNAB_RETORNO_TOLERANCIA", "N", "0.05",
                       "Tolerância (R$) do valor pago de um retorno bancário acima do valor do "
                       "título com juros e multa, menos desconto e abatimento"},
    SettingDeclaration{"CNAB_RETORNO_ENCARGOS_PERC", "N", "100",
                       "Juros e multa de um retorno bancário: no máximo este percentual do valor "
                       "em aberto do título"},
};

}  // namespace

// The span refers to the constant array itself, so nothing is copied and it can be kept for as
// long as the program runs its normal course. It covers only the first table; passing it to the
// overload of settings_seed_sql that takes a span renders those rows without the later groups. Its
// elements are not the objects find_setting points to, since the catalogue holds copies: compare
// declarations by key, not by address.
std::span<const SettingDeclaration> general_settings() { return kCatalog; }
// Kept apart from general_settings() so that a declaration added here leaves the seed text of the
// first table unchanged, while the joined catalogue still picks it up with no further
// registration. The array's size is deduced from its initialisers, so a new row needs no count to
// be raised. Several rows have an empty default or an empty description; both are legitimate
// values here and are seeded as empty text.
std::span<const SettingDeclaration> added_settings() { return kAdded; }

// Joins the four groups into one contiguous vector, because a span can only cover adjacent
// elements and the groups live in separate storage. The work is done at the first call, and later
// calls only wrap the finished vector in a new span. Keys are not checked for duplicates: one
// declared in two groups stays in the catalogue twice, is found by its first entry, and yields two
// rows in the seed text.
std::span<const SettingDeclaration> settings_catalog() {
  // A function-local static is initialised by the first caller, and the language makes concurrent
  // callers wait until that is done, so no lock is needed. If the lambda throws, for instance for
  // lack of memory, the static counts as uninitialised and the next call tries again. The vector
  // is const because spans and pointers to its elements are already in callers' hands: an
  // insertion after this point could move the elements and leave those dangling.
  static const std::vector<SettingDeclaration> all = [] {
    // Filled as a local because the static itself is const. No capacity is reserved, so the
    // elements may move several times while it grows; that does no harm, as nothing outside the
    // lambda can refer to them yet.
    std::vector<SettingDeclaration> joined;
    // The braced list needs one common type, so each group must return the same kind of span; the
    // by-value `part` copies just a pointer and a length. The order listed is the catalogue's
    // order: general settings first, then added ones, then the other two groups. A new group has
    // to be listed here to be found or seeded through the catalogue. None of these functions may
    // call settings_catalog() or find_setting(): entering the static again while it is being
    // initialised is undefined behaviour.
    for (auto part : {general_settings(), added_settings(), registers_sales_settings(),
                      stock_finance_settings()}) {
      // Appends copies of the group's declarations behind those already joined, keeping their
      // order within the group. For example, VIVI_MOTY_DEFAULT is the third row of the added
      // settings, so its index in the catalogue is the size of the general settings plus 2. An
      // empty group adds nothing and needs no test.
      joined.insert(joined.end(), part.begin(), part.end());
    }
    // The local is moved or built in place into the static, so the declarations are not copied a
    // second time.
    return joined;
  }();
  // The vector converts to a span of its elements. The span owns nothing and stays valid until
  // static objects are destroyed at program exit, so destructors of other static objects should
  // not rely on it.
  return all;
}

// Walks the catalogue from the front and returns the first declaration whose key matches without
// regard to letter case, or null when none does, so the result must be tested before use. The
// pointer refers to the shared catalogue: it must not be deleted, and it stays valid between
// calls. This finds the declaration, with its default value, not the value stored for the key in
// the database. Only the declared key is compared; the alternative name a stored row may carry is
// not known here.
const SettingDeclaration* find_setting(std::string_view key) {
  // Folded once before the loop, since it is the same for each comparison. No trimming is done
  // here and an empty key gets no special treatment: it goes through the whole search like any
  // other text.
  std::string wanted = vb::UCase(key);
  // The element has to be taken by reference, because its address is what the function returns;
  // with a copy, the pointer would refer to a loop variable that is gone after the return. The
  // search is linear and folds each declared key afresh, so code that needs the same setting many
  // times does better to keep the pointer.
  for (const SettingDeclaration& s : settings_catalog()) {
    // Both sides are folded because declared keys are not uniformly upper case: `Report_Directory`
    // is declared in mixed case, and a request for `report_directory` matches it only since both
    // become `REPORT_DIRECTORY`. The declaration itself keeps its spelling, so the `key` the
    // caller reads back can differ in case from the one it asked for.
    if (vb::UCase(s.key) == wanted) return &s;
  }
  // An undeclared key is an ordinary outcome, reported neither by an exception nor by a substitute
  // declaration.
  return nullptr;
}

// Renders the whole joined catalogue, all four groups, as one statement. To get the rows of a
// single group, call the other overload with that group's span.
std::string settings_seed_sql() { return settings_seed_sql(settings_catalog()); }

// Builds one INSERT with a row for each declaration of `part`, in the order given, so the same
// declarations yield the same text each time and the result can be compared with a stored script.
// The statement has no test for rows that already exist: it is meant for keys the table does not
// hold yet, and running it again attempts to insert the same rows once more. `part` is only read
// during the call, and the returned text is independent of it.
std::string settings_seed_sql(std::span<const SettingDeclaration> part) {
  // Without this the result would be `VALUES` followed directly by the semicolon, which is not
  // valid SQL. A caller that passes an empty group gets empty text and has no statement to run.
  if (part.empty()) return {};
  // The column list fixes the order in which the loop must write the fields. `sett_site` is left
  // out, so no branch is named and the column takes whatever default the table gives it; with NULL
  // there, the row is the one that holds for all branches. A column added here needs its value
  // added at the same place in each row.
  std::string sql =
      "INSERT INTO VOQ_Setting (sett_pkey, sett_type, sett_valu, sett_desc, sett_modu) VALUES";
  // The first row is preceded by a line break only, the following ones by a comma and a line
  // break. Three rows thus get `\n`, `,\n` and `,\n` in front of them, and no comma is left over
  // after the last.
  const char* separator = "\n";
  // One pass per row, without sorting or filtering, so a key that occurs twice in `part` is
  // written twice.
  for (const SettingDeclaration& s : part) {
    // Written before the row and not after it, so the loop need not know whether another row
    // follows.
    sql += separator;
    // The values follow the column list: key, type, default value, description, module. Each goes
    // through quote_text, since joined bare they would not be SQL literals. Numeric settings are
    // quoted as well, because `sett_valu` takes the values of all types: CNAB_RETORNO_TOLERANCIA
    // sends its `0.05` as text, and only the `N` in `sett_type` marks it as a number. A
    // declaration that gives no module, as most of those above, writes the default its type
    // provides.
    sql += "  (" + db::quote_text(s.key) + ", " + db::quote_text(s.type) + ", " +
           db::quote_text(s.default_value) + ", " + db::quote_text(s.description) + ", " +
           db::quote_text(s.module) + ")";
    // Set on every pass, though only the first one changes it; from the second row on the comma is
    // in place.
    separator = ",\n";
  }
  // Ends the statement after the last row, with a line break so that further script text can
  // follow on a line of its own.
  sql += ";\n";
  return sql;
}

}  // namespace voq
