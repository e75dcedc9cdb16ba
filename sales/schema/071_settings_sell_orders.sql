-- The warehouse of order lines saved without one, and how the production orders a sales order
-- asks for are made. A database that already holds a key keeps its row.
INSERT INTO VOQ_Setting (sett_pkey, sett_type, sett_valu, sett_desc, sett_modu) VALUES
  ('VIVI_ALMX_PADRAO', 'S', '11111111-1111-1111-1111-111111111111', 'Almoxarifado dos itens de pedido de venda gravados sem almoxarifado', 'VoqMarn'),
  ('PCP_VIVI_DEFAULT_ALMX_MP', 'S', '', 'Almoxarifado de matéria-prima das OPs geradas por pedido de venda', 'VoqMarn'),
  ('PCP_VIVI_DEFAULT_ALMX_PA', 'S', '', 'Almoxarifado de produto acabado das OPs geradas por pedido de venda', 'VoqMarn'),
  ('PCP_VIVI_DEFAULT_ALMX_WIP', 'S', '', 'Almoxarifado de processo das OPs geradas por pedido de venda', 'VoqMarn'),
  ('PCP_VALORIZACAO_VIVI', 'S', '', 'Valorização das OPs geradas por pedido de venda (M = custo médio)', 'VoqMarn'),
  ('ERP_OP_VIVI_AUTO_SHOW_OPT', 'S', '', 'Pede os detalhes das OPs geradas ao salvar o pedido de venda (1 = sim)', 'VoqMarn')
ON CONFLICT DO NOTHING;
