#pragma once

// Registers the save record's configuration asset ("LocalDataManager").
void RegisterSaveTypes();
