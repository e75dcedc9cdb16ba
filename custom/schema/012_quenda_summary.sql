-- The Quenda sales summary's budget position chosen when it opens: a `bupo_pkey`, or empty for
-- every position. A value already set keeps its row.
INSERT INTO VOQ_Setting (sett_pkey, sett_type, sett_valu, sett_desc, sett_modu) VALUES
  ('SEBU_FILTRO_BUPO_DEFAULT', 'S', '', 'POSIÇÃO DE ORÇAMENTO SELECIONADA AO ABRIR O RESUMO DE VENDAS', 'VoqMarn')
ON CONFLICT DO NOTHING;
