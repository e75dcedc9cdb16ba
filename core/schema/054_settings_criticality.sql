-- Whether the criticality grid offers the available balance plus what is in production. A
-- database that already holds the key keeps its row.
INSERT INTO VOQ_Setting (sett_pkey, sett_type, sett_valu, sett_desc, sett_modu) VALUES
  ('CRITICIDADE_SALDO_EM_PRODUCAO', 'N', '0', 'CRITICIDADE DE REPOSIÇÃO: EXIBIR O SALDO DISPONÍVEL + EM PRODUÇÃO (1 = SIM)', 'VoqMarn')
ON CONFLICT DO NOTHING;
