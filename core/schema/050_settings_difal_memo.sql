-- The fixed DIFAL memo of a branch under the Simples Nacional regime (for all branches; blank
-- gives no memo). A database that already holds the key keeps its row.
INSERT INTO VOQ_Setting (sett_pkey, sett_type, sett_valu, sett_desc, sett_modu) VALUES
  ('MEMO_DIFAL_LIMINAR_SIMPLES', 'S', '', 'Observação do DIFAL das filiais do Simples Nacional', 'VoqMarn')
ON CONFLICT DO NOTHING;
