-- The folder of the ICP-Brasil root certificates and those of its issuing authorities, against
-- which the signature of a supplier's NF-e or CT-e is proven before it is imported or attached.
-- A database that already holds the key keeps its row.
INSERT INTO VOQ_Setting (sett_pkey, sett_type, sett_valu, sett_desc, sett_modu) VALUES
  ('NFE_ICP_RAIZES_PATH', 'S', '', 'Pasta dos certificados raiz e das autoridades certificadoras da ICP-Brasil que provam a assinatura das NF-e e CT-e de fornecedores', 'VoqMarn')
ON CONFLICT DO NOTHING;
