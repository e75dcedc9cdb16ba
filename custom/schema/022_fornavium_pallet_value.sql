-- The Fornavium customisation's pallet value: a receivable that carries pallets counts them at
-- this value, and their return moves it by as many pallet values. Zero until the installation
-- sets it (no pallet can be returned then). A value already set keeps its row.
INSERT INTO VOQ_Setting (sett_pkey, sett_type, sett_valu, sett_desc, sett_modu) VALUES
  ('FORNAVIUM_VALOR_PALETE', 'N', '0', 'FORNAVIUM: VALOR DE UM PALETE', 'VoqMarn')
ON CONFLICT DO NOTHING;
