-- Per-branch switches read when a saved outgoing document is recalculated: whether the branch
-- issues its NF-e with the IBS/CBS group, and its NF-e environment (1 production, 2 test). The
-- branches' own rows carry the values; a database that already holds a key keeps its row.
INSERT INTO VOQ_Setting (sett_pkey, sett_type, sett_valu, sett_desc, sett_modu) VALUES
  ('ERP_NFE_XML_RT', 'S', '0', 'NF-e emitida com o grupo IBS/CBS da reforma tributária (1 = sim)', 'VoqMarn'),
  ('NFE_MODO_OPERACAO', 'S', '2', 'Ambiente da NF-e: 1 produção, 2 homologação', 'VoqMarn')
ON CONFLICT DO NOTHING;
