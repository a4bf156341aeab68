/*
 * Keeps a document as raw bytes: opening fills bytes_ with the whole file, and saving writes that
 * buffer out.
 */
#include "app/stand_in_document.h"

#include "platform/file.h"

bool CStandInDoc::OnNewDocument()
{
    bytes_.clear();
    return true;
}

bool CStandInDoc::OnOpenDocument(const std::string& path)
{
    bytes_.clear();
    return qv::ReadWholeFile(path, bytes_);
}

bool CStandInDoc::OnSaveDocument(const std::string& path)
{
    return qv::WriteFileAtomically(path, bytes_.data(), bytes_.size());
}
