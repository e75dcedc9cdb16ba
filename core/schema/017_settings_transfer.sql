-- The settings of the transfer of table packages between sites. A database that already holds
-- a key keeps its row.
INSERT INTO VOQ_Setting (sett_pkey, sett_type, sett_valu, sett_desc, sett_modu) VALUES
  ('TRANSFER_PRODUTO_NO_PRICE', 'N', '', 'NÃO ATUALIZAR OS PREÇOS DOS PRODUTOS JÁ EXISTENTES AO RECEBER DADOS DE OUTRO SITE (1 = SIM)', 'VoqMarn')
ON CONFLICT DO NOTHING;
