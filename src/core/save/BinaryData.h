#pragma once

// A record stored on its own in a file by BinaryDataManager.
class BinaryData {
public:
    virtual ~BinaryData() = default;
    // Fills a new record with its default content.
    virtual void SetupDefault() = 0;
};
