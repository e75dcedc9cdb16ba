-- The sister catalog of the matrix order print: the second database of the installation that
-- holds the same order items. Empty: the connected database's name by the installation's rule
-- (CORVESA's "BB", the others' name followed by "_BB"). A value already set keeps its row.
INSERT INTO VOQ_Setting (sett_pkey, sett_type, sett_valu, sett_desc, sett_modu) VALUES
  ('PEDIDO_MATRICIAL_BANCO_BB', 'S', '', 'PEDIDO MATRICIAL: BANCO DE DADOS IRMÃO (VAZIO: PELA REGRA DA INSTALAÇÃO)', 'VoqMarn')
ON CONFLICT DO NOTHING;
