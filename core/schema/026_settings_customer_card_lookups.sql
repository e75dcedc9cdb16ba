-- Settings the customer card reads for its field locking: "1" makes the street, district and
-- state of the three addresses reachable only through the postal-code look-up. A database
-- that already holds the key keeps its row.
INSERT INTO VOQ_Setting (sett_pkey, sett_type, sett_valu, sett_desc, sett_modu) VALUES
  ('ERP_CAD_CLI_BUSCA_CEP_OBRG', 'S', '', 'Endereço, bairro e UF do cliente somente pela pesquisa de CEP (1 = sim)', 'VoqMarn')
ON CONFLICT DO NOTHING;
