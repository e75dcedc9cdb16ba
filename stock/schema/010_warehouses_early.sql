-- Warehouses and the users allowed on them, with the columns known so far; the issue that
-- builds this area completes them in later files.

-- The kind flags say where a warehouse may be used: sale, receiving of goods, work in progress,
-- goods held for others, quarantine.
CREATE TABLE Almoxarifados (
  almx_pkey citext PRIMARY KEY,
  almx_desc citext,
  almx_venda boolean DEFAULT false,
  almx_recebimento boolean DEFAULT false,
  almx_wip boolean DEFAULT false,
  almx_terceiros boolean DEFAULT false,
  almx_quarentena boolean DEFAULT false
);

-- A warehouse without rows here is open to every user; otherwise only to the users listed.
CREATE TABLE Almoxarifados_Usuario (
  almus_almx_fkey citext NOT NULL,
  almus_cuse_fkey citext NOT NULL,
  PRIMARY KEY (almus_almx_fkey, almus_cuse_fkey)
);
