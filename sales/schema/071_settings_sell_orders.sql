-- The warehouse of order lines saved without one, how the production orders a sales order asks
-- for are made, and the switches of releasing and cancelling orders. A database that already
-- holds a key keeps its row.
INSERT INTO VOQ_Setting (sett_pkey, sett_type, sett_valu, sett_desc, sett_modu) VALUES
  ('VIVI_ALMX_PADRAO', 'S', '11111111-1111-1111-1111-111111111111', 'Almoxarifado dos itens de pedido de venda gravados sem almoxarifado', 'VoqMarn'),
  ('PCP_VIVI_DEFAULT_ALMX_MP', 'S', '', 'Almoxarifado de matéria-prima das OPs geradas por pedido de venda', 'VoqMarn'),
  ('PCP_VIVI_DEFAULT_ALMX_PA', 'S', '', 'Almoxarifado de produto acabado das OPs geradas por pedido de venda', 'VoqMarn'),
  ('PCP_VIVI_DEFAULT_ALMX_WIP', 'S', '', 'Almoxarifado de processo das OPs geradas por pedido de venda', 'VoqMarn'),
  ('PCP_VALORIZACAO_VIVI', 'S', '', 'Valorização das OPs geradas por pedido de venda (M = custo médio)', 'VoqMarn'),
  ('ERP_OP_VIVI_AUTO_SHOW_OPT', 'S', '', 'Pede os detalhes das OPs geradas ao salvar o pedido de venda (1 = sim)', 'VoqMarn'),
  ('RELEASE_VIVI_VALIDATE', 'S', '', 'Liberar o pedido para faturamento exige autorização (1 = sim)', 'VoqMarn'),
  ('ERP_FAT_BLOCK_LIB_STD', 'S', '', 'Bloqueia a liberação simples de pedido para faturamento (1 = sim)', 'VoqMarn'),
  ('TEMP_ZIROK_LIBERAR_PV', 'S', '', 'A liberação de pedido é feita pelo programa conector (1 = sim)', 'VoqMarn'),
  ('ERP_PRINT_LIB_SEPARACAO', 'S', '', 'Oferece a impressão do pedido de separação após a liberação (1 = sim)', 'VoqMarn'),
  ('ERP_PV_VALIDAR_CANC', 'S', '', 'Cancelar pedido de venda exige autorização (1 = sim)', 'VoqMarn'),
  ('VIVI_CANCELAMENTO_ZERAR', 'S', '', 'O cancelamento zera os itens de pedido nunca faturados (1 = sim)', 'VoqMarn'),
  ('VIVI_AVISO_NOVO_PEDIDO_BANCO', 'S', 'RUVO', 'Banco de dados em que o aviso de novo pedido é gerado', 'VoqMarn'),
  ('VIVI_AVISO_NOVO_PEDIDO_CLIENTE', 'S', '01000307', 'Cliente cujos novos pedidos geram o aviso', 'VoqMarn'),
  ('VIVI_AVISO_NOVO_PEDIDO_MOTY', 'S', '010123,010119', 'Tipos de movimento (separados por vírgula) dos pedidos avisados', 'VoqMarn'),
  ('VIVI_AVISO_NOVO_PEDIDO_EMPL', 'S', '010011000471', 'Funcionário responsável pelo aviso de novo pedido', 'VoqMarn'),
  ('VIVI_AVISO_NOVO_PEDIDO_PARTICIPANTES', 'S', '010010000003,010011000789', 'Funcionários (separados por vírgula) participantes do aviso', 'VoqMarn')
ON CONFLICT DO NOTHING;
