-- Shipping lists whole: the list's record (number, dates, user, destination, vehicle, driver,
-- memo), its lines with their product and quantity to ship, and its per-order weight and
-- per-unit quantity summaries. A list number is given once: the unique index makes a second
-- list with a number already saved fail instead of sharing it.
ALTER TABLE Romaneio
  ADD COLUMN IF NOT EXISTS roma_regi_date timestamp,
  ADD COLUMN IF NOT EXISTS roma_upda_date timestamp,
  ADD COLUMN IF NOT EXISTS roma_cuse_fkey citext,
  ADD COLUMN IF NOT EXISTS roma_destino citext,
  ADD COLUMN IF NOT EXISTS roma_veiculo citext,
  ADD COLUMN IF NOT EXISTS roma_placa citext,
  ADD COLUMN IF NOT EXISTS roma_motorista_nome citext,
  ADD COLUMN IF NOT EXISTS roma_motorista_cpf citext,
  ADD COLUMN IF NOT EXISTS roma_motorista_rg citext,
  ADD COLUMN IF NOT EXISTS roma_memo citext;
CREATE UNIQUE INDEX IF NOT EXISTS romaneio_number ON Romaneio (roma_docu_numb);

ALTER TABLE Romaneio_Item
  ADD COLUMN IF NOT EXISTS roit_prod_fkey citext,
  ADD COLUMN IF NOT EXISTS roit_qtde numeric(19,4) DEFAULT 0;

ALTER TABLE Romaneio_Resume_Pedido
  ADD COLUMN IF NOT EXISTS rrpd_pkey citext DEFAULT NEWID(),
  ADD COLUMN IF NOT EXISTS rrpd_peso_liquido numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS rrpd_peso_bruto numeric(19,4) DEFAULT 0;

ALTER TABLE Romaneio_Resume_Unit
  ADD COLUMN IF NOT EXISTS rrun_pkey citext DEFAULT NEWID(),
  ADD COLUMN IF NOT EXISTS rrun_unit citext,
  ADD COLUMN IF NOT EXISTS rrun_qtde numeric(19,4) DEFAULT 0;

-- Deleting a list whose orders were already invoiced, in part or whole, is a right of its own.
INSERT INTO VOQ_Function_Security (fuse_pkey, fuse_function_name, fuse_form_name, fuse_desc)
VALUES (upper(md5('VOQ_Function_Security:EXCLUIR ROMANEIO FATURADO')::uuid::text),
        'EXCLUIR ROMANEIO FATURADO', 'frmPedidos_Romaneio',
        'Excluir um romaneio cujos pedidos já foram faturados')
ON CONFLICT (fuse_pkey) DO NOTHING;
