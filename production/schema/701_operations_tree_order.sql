-- The operations tree is read in classification order, byte by byte: an index in that order
-- gives the rows without sorting them.
CREATE INDEX IF NOT EXISTS operations_and_activities_tree_order
  ON Operations_And_Activities ((oper_classification::text) COLLATE "C", oper_pkey)
  WHERE oper_classification IS NOT NULL;
