-- The configuration of the transfer of table packages between the sites' databases, maintained
-- outside the program: which databases of this server send (sources), to which FTP places and
-- to which local databases each source goes, from which FTP places this site receives (boxes)
-- and into which of its databases each box is imported, and the tables each source sends.

CREATE TABLE VOQ_Transfer_Tables_Send (
  tdbs_pkey citext PRIMARY KEY,
  tdbs_database citext,
  tdbs_order integer
);

CREATE TABLE VOQ_Transfer_Tables_Send_Destiny (
  tdbd_tdbs_fkey citext,
  tdbd_tftp_fkey citext
);

CREATE TABLE VOQ_Transfer_Tables_Send_Destiny_Local (
  ttls_tdbs_fkey citext,
  ttls_database citext
);

CREATE TABLE VOQ_Transfer_Tables_Receive (
  tdbr_pkey citext PRIMARY KEY,
  tdbr_tftp_fkey citext
);

CREATE TABLE VOQ_Transfer_Tables_Receive_Destiny (
  tdrd_tdbr_fkey citext,
  tdrd_database citext
);

-- One table a send source sends. The SQL columns (where clause, order clause, statement) are
-- the sending site's own: the export reads the first two in its own database and never packs
-- any of them into a package.
CREATE TABLE VOQ_Transfer_Tables (
  tran_tdbs_fkey citext,
  tran_order integer,
  tran_table_name citext NOT NULL,
  tran_field_transfer citext,
  tran_days_repeat integer,
  tran_where_clause citext,
  tran_order_clause citext,
  tran_filename citext,
  tran_field1_exception citext,
  tran_force_exported smallint DEFAULT 0,
  tran_execute_sql citext,
  tran_field_pkey citext,
  tran_field_pkey_type citext,
  tran_execute_update smallint DEFAULT 0
);
CREATE INDEX voq_transfer_tables_source ON VOQ_Transfer_Tables (tran_tdbs_fkey, tran_order);
