-- The register of tables: per table its column prefix, the width of its generated codes, its
-- name as users see it and whether its rows belong to a branch. Each area adds the rows of
-- its own tables.
CREATE TABLE voq_tableinfo (
  tabi_pkey      citext PRIMARY KEY,  -- the table's name
  tabi_alia      citext,              -- the four-letter column prefix
  tabi_code_size integer,             -- trailing characters of a record key that form its code
  tabi_user_name citext,              -- caption of the list print and the generic search
  tabi_site      smallint             -- 1: the table's rows belong to a branch
);

CREATE UNIQUE INDEX voq_tableinfo_alia ON voq_tableinfo (tabi_alia);
