-- Stock per product and warehouse, the branches a warehouse serves, and the lots with their
-- balance per warehouse and their reservation, as the product search reads and reserves them.
-- Tables other issues may complete are created only when missing.

CREATE TABLE IF NOT EXISTS Stock (
  stoc_prod_fkey citext NOT NULL,
  stoc_almx_fkey citext NOT NULL,
  stoc_actu_qty numeric(19,4) DEFAULT 0,   -- available
  stoc_lock_qty numeric(19,4) DEFAULT 0,   -- reserved
  PRIMARY KEY (stoc_prod_fkey, stoc_almx_fkey)
);

-- A warehouse without rows here serves every branch; otherwise only the branches listed.
CREATE TABLE IF NOT EXISTS Almoxarifados_Filial (
  almst_almx_fkey citext NOT NULL,
  almst_site citext NOT NULL,
  PRIMARY KEY (almst_almx_fkey, almst_site)
);

-- A lot is reserved while lote_reserva_cuse_fkey names a user; the limit is shown.
CREATE TABLE IF NOT EXISTS Lote (
  lote_prod_fkey citext NOT NULL,
  lote_numero citext NOT NULL,
  lote_comprimento numeric(19,4),
  lote_largura numeric(19,4),
  lote_localizacao citext,
  lote_reserva_cuse_fkey citext,
  lote_reserva_data_limite timestamp,
  PRIMARY KEY (lote_prod_fkey, lote_numero)
);

CREATE TABLE IF NOT EXISTS Lote_Almoxarifado (
  loax_almx_fkey citext NOT NULL,
  loax_prod_fkey citext NOT NULL,
  loax_numero citext NOT NULL,
  loax_saldo numeric(19,4) DEFAULT 0,
  PRIMARY KEY (loax_almx_fkey, loax_prod_fkey, loax_numero)
);

-- The end of a lot reservation made at `made`: one day later, moved on to the Monday when that
-- day falls on a weekend; the time of day is kept.
CREATE OR REPLACE FUNCTION voq_lot_reservation_limit(made timestamp) RETURNS timestamp
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS
$$ SELECT made + CASE extract(isodow FROM made + interval '1 day')
                   WHEN 6 THEN interval '3 days'
                   WHEN 7 THEN interval '2 days'
                   ELSE interval '1 day' END $$;
